#pragma once
// What the program knows before its first window: the template element classes by name and the
// openers of every window (the main window opens the others through them). The program and the
// test that walks every window register the same.

namespace program {

// The element classes and the ADO classes scripts create, by name; once per run.
void RegisterClasses();
// Every window's opener (library::Openers), each from the library that builds the window.
void RegisterWindowOpeners();

}  // namespace program
