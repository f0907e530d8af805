#pragma once

#include <string>

// Registry key names as the optimizer tables and the value objects store them.

// "HKEY_CURRENT_USER\Software\X" -> root name "HKEY_CURRENT_USER", path "Software\X":
// split at the first backslash. False, with both outputs untouched, when the text
// holds no backslash.
bool SplitKeyName(const std::string& fullName, std::string& rootName, std::string& subKey);

// "Software\ZELKO\OPTION" -> path "Software\ZELKO", value name "OPTION".
// Leading backslashes are dropped; the split is at the last backslash; backslashes
// around either part are trimmed. Without a backslash the whole text is the name;
// a text ending in a backslash names the key's default value ("").
void SplitValueKeyText(const std::string& fullText, std::string& path, std::string& name);
