// Which field shader files under the data root differ from the bytes this build made their
// processor twins from: the twins step the fields as those bytes say, whatever the files hold now.
#pragma once
#include <string>
#include <vector>

// The field shaders' paths (show_assets.h) whose files are missing or hold other bytes.
std::vector<std::string> fieldShadersNotAsBuilt();
