#pragma once

// Which images every skinned dialog uses: its background, the strips of its skinned
// buttons and the bitmaps of its bitmap buttons. Dialogs skin themselves from here.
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
    int templateId;
    const char* title;  // pop-up dialogs only; null for pages
    int backgroundId;   // "BACKGROUND" resource
    const SkinnedButtonSkin* skinned;
    int skinnedCount;
    const BitmapButtonSkin* bitmaps;
    int bitmapCount;
    bool rounded;           // round-rectangle window region
    bool dragByBackground;  // client hits answer as caption hits
};

// The skin of the dialog with this template, or null.
const DialogSkin* FindDialogSkin(int templateId);
const DialogSkin* DialogSkinTable(int* count);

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
