// The translation unit that carries the Windows trees' precompiled headers.
