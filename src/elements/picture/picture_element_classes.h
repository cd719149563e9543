#pragma once

namespace elements {

// Registers "TavrixVantrel.SImage" and "TavrixVantrel.SCode" (CreateElement and CreateObject).
void RegisterPictureElementClasses();

} // namespace elements
