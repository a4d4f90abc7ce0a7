// Where the program's later DLL loads may come from.
#ifndef VELMORA_WIN_DLLSEARCH_H
#define VELMORA_WIN_DLLSEARCH_H

// A portable exe runs from wherever the user saved it, beside whatever else was
// downloaded there. From this call on, the DLLs that the program, the shell,
// COM and the clipboard load on demand (and the DLLs those import) come from
// the system folder only, never from the exe's own folder or the current one.
// Call it first, before anything can load a DLL. SetDefaultDllDirectories is
// missing only on Windows 7 without its 2011 update; there the current folder
// at least is taken out of the search.
void RestrictDllSearchToSystem();

#endif
