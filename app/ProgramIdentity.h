#pragma once

// The program's name, version, organisation and desktop entry, as the desktop and the
// platform's settings see them. Call it right after creating the application object.
void setProgramIdentity();
