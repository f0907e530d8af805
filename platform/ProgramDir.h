#pragma once

// The installation directory without a trailing backslash. Every path of the system
// is formed from it ("%s\db\%s", "%s\temp\%s"); tests point it at a sandbox folder.
extern char ProgramDir[256];

// Sets ProgramDir, dropping one trailing backslash; a text too long for the buffer is refused.
bool SetProgramDir(const char* dir);

// The folder of the running executable (from its module path, never the command line).
bool ProgramDirFromModule(char* out, unsigned size);
