#pragma once

// What a skinned dialog declares about itself: its background, the strips of its
// skinned buttons and the bitmaps of its bitmap buttons. Each dialog passes its own
// description to the skinned base; the window layer only checks the images exist.
struct SkinnedButtonSkin
{
    int controlId;
    int stripId;          // "CUSTBTN" resource
    const char* toolTip;  // null: none
};

struct BitmapButtonSkin
{
    int controlId;
    int normalId;
    int pressedId;
};

struct DialogSkin
{
    int templateId;     // the template the skinned base creates
    const char* title;  // pop-up dialogs only; null for pages
    int backgroundId;   // "BACKGROUND" resource
    const SkinnedButtonSkin* skinned;
    int skinnedCount;
    const BitmapButtonSkin* bitmaps;
    int bitmapCount;
    bool rounded;           // round-rectangle window region
    bool dragByBackground;  // client hits answer as caption hits
};

// The length of a skin's button array.
template <class T, int N> constexpr int SkinCount(const T (&)[N])
{
    return N;
}

// Every skin resource: type name, id and the picture's size in pixels.
struct SkinImage
{
    const char* type;  // "BACKGROUND" or "CUSTBTN"
    int id;
    int width, height;
};
const SkinImage* SkinImageTable(int* count);

// 24-bit bitmaps of the bitmap buttons.
struct SkinBitmapSize
{
    int id;
    int width, height;
};
const SkinBitmapSize* SkinBitmapTable(int* count);

const char BackgroundType[] = "BACKGROUND";
const char ButtonStripType[] = "CUSTBTN";
