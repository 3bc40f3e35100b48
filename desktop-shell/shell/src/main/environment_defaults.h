// Rendering defaults set in the environment before anything else starts.
#pragma once

namespace shell {

// Sets the variable to "1", overwriting it; ends the process with a message
// when the environment cannot be changed.
void set_env_one(const char* name);

// WEBKIT_DISABLE_DMABUF_RENDERER, then WEBKIT_DISABLE_COMPOSITING_MODE: set to
// "1" when not set at all; a set value (also an empty one) is kept.
void apply_environment_defaults();

}  // namespace shell
