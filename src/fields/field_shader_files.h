// Whether "data/GS.cs" and "data/smooth3gol2.cs" (under the data root) hold exactly the bytes
// this build compiled their processor twins against. A missing or changed file says no.
#pragma once

bool fieldShadersAsBuilt();
