#pragma once

namespace mivu::addon {

// The minimum host interface version this binding accepts for an interface
// type, "0.0.0" for a type it does not know. The text is static. The binding
// exports it as ADDON_GetTypeMinVersion in every add-on file that starts
// through CreateAddonObject (AddonBase.h).
const char* GetTypeMinVersion(int type);

}  // namespace mivu::addon
