// The resource modules of a running program and the lookups over them.
//
// The code that the resource compiler generates from a program's script registers the
// program's module while the program starts (at static initialisation); its instance
// handle is the one GetModuleHandleA(nullptr) answers.
#pragma once

#include <string>
#include <vector>

#include "res/model.h"
#include "wintypes.h"

namespace res {

// Registers the program's own module. A program has one: a second registration ends the
// program with a message, since two scripts linked into one program would otherwise shadow
// each other's resources unnoticed.
HINSTANCE RegisterMainModule(Module module);
// Registers a further module (a library's resources, or a test's) under an instance of its own.
HINSTANCE RegisterModule(Module module);

// The program's module; an empty one when the program has no resources (or before they
// are registered, during static initialisation).
const Module& MainModule();
// The program's instance handle. It is the same before and after the module registers.
HINSTANCE MainInstance();
// The module behind `instance`, or null when the handle names none.
const Module* ModuleFromInstance(HINSTANCE instance);

// Each lookup answers null when the instance or the resource does not exist. What they
// answer stays valid as long as the program runs.
const std::string* FindString(HINSTANCE instance, UINT id);
const MenuTemplate* FindMenu(HINSTANCE instance, const ResourceId& id);
const AcceleratorTable* FindAccelerators(HINSTANCE instance, const ResourceId& id);
const DialogTemplate* FindDialog(HINSTANCE instance, const ResourceId& id);
const IconGroup* FindIconGroup(HINSTANCE instance, const ResourceId& id);
const CursorGroup* FindCursorGroup(HINSTANCE instance, const ResourceId& id);
const Bitmap* FindBitmap(HINSTANCE instance, const ResourceId& id);
const VersionInfo* FindVersion(HINSTANCE instance, const ResourceId& id);
const UserData* FindUserData(HINSTANCE instance, const ResourceId& type, const ResourceId& id);

}  // namespace res

// Copies string `id` of `instance` into `buffer` and answers its length in bytes. A string
// longer than `max - 1` bytes is cut (never inside a UTF-8 sequence) and the copy always
// ends with a NUL. A missing string answers 0 with an empty buffer; a `max` below 1 or a
// null buffer answers 0 and writes nothing.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int max);
#ifndef LoadString
#define LoadString LoadStringA
#endif
