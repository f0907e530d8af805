#pragma once

#include <string>

// Sealed containers: a database file packed into a one-entry ZIP archive that is
// enciphered with Blowfish. The key text is the installation's SealKeyText.

// Packs plainPath into containerPath, which is replaced in one step. False when the
// plain file cannot be read, the key is unusable or the container cannot be written;
// the container is then untouched.
bool Seal(const char* plainPath, const char* containerPath);

// Unpacks containerPath into targetPath. False (after a message) when the container
// does not exist; true otherwise, also when its content is not a readable archive,
// in which case nothing is written.
bool Unseal(const char* containerPath, const char* targetPath);

// True when containerPath exists and deciphers into a readable archive.
bool ContainerReadable(const char* containerPath);

// What a container says of the file it holds (its last entry): the name it was sealed
// under (the plain file's full path, with "/"), its size, last write as seconds since
// 1970 (0 when not stored) and attributes. False when the container does not read.
struct SealedFileInfo
{
    std::string name;
    unsigned long long size = 0;
    unsigned long modified = 0;
    unsigned attributes = 0;
};
bool ReadSealedFileInfo(const char* containerPath, SealedFileInfo& info);

// True when the installation's key text makes a usable cipher.
bool SealKeyUsable();

// Reseals a changed working copy in place of "<installDir>\db\<fileName>" by way of
// "<installDir>\db\<newFileName>". The existing container is replaced only once the
// new one is complete and readable, and never when the existing one is unreadable.
// True when the container now holds the working copy.
bool CommitWorkingCopy(const char* containerPath, const char* workingCopy, const char* fileName,
                       const char* newFileName, const char* installDir);
