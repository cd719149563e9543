#pragma once

#include <QImage>

// The pictures of Bin/ that are not icons, each at its own pixel size.
QImage CheckImageStrip();     // CheckImage.bmp: empty and ticked check box on magenta
QImage PicturePlaceholder();  // image.bmp: stands for an embedded picture in a grid
QImage EditedPicture();       // EditImage.png: a picture cell that was given a new picture
QImage HeaderCellPicture();   // FixImage.jpg: stretched over grid header cells
QImage HelpPicture();         // Help.png: the question picture of the three-way choice dialog
