#pragma once

#include <string>

// Junctions and symbolic links (reparse points). A deletion that follows a link removes
// the target's content instead, so the clean-ups and the cure check for them first.
// Trees deeper than a fixed bound are not walked: they count as holding a link.

// True when path is a junction or symbolic link.
bool IsLink(const std::string& path);

// True when path is a link, or a folder that holds one at any depth. A folder that
// cannot be listed counts as holding one.
bool PathHoldsLink(const std::string& path);

// Removes the link itself, its target untouched. False when it cannot.
bool RemoveLinkOnly(const std::string& path);

// Removes every link inside folder (at any depth, never descending through one).
// True when no link is left below it.
bool RemoveLinksBelow(const std::string& folder);
