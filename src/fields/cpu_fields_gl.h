// The GL side of the fields' processor path: the pictures it reads from the image units the
// compute shader would read, and the painted field it hands to the compositor's texture. The
// pictures are read back only when a unit's binding changes (the show never changes a
// picture's pixels), so a refused binding leaves the previous picture, as on the GL side.
#pragma once
#include "ofTexture.h"

class CpuFields;

// Brings fields.floppy and fields.imprint up to image units 6 and 7 as they are bound now.
void readBoundPictures(CpuFields& fields);
// Replaces the pixels of `fieldTexture` (1280 x 720, GL_RGBA8) by the painted field.
void uploadPaintedField(const CpuFields& fields, const ofTexture& fieldTexture);
