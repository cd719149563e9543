#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ui {

// Flags of the Windows open-file dialog that the windows pass in Flags.
enum CommonDialogFlags : int {
    cdlOFNOverwritePrompt = 0x2,     // save: ask before an existing file is replaced
    cdlOFNNoChangeDir = 0x8,         // leave the current directory as it was
    cdlOFNAllowMultiselect = 0x200,  // open: several files may be chosen
    cdlOFNPathMustExist = 0x800,
    cdlOFNFileMustExist = 0x1000,
    cdlOFNExplorer = 0x80000,
};

// The common dialog control: set the members, then ShowOpen or ShowSave. They return
// false when the user cancels (where the control raised error 32755) and leave
// FileName unchanged then. Without cdlOFNNoChangeDir a chosen file makes its folder
// the current directory, as the Windows dialog does.
class CommonDialog {
public:
    QString DialogTitle;
    QString Filter;          // "description|patterns|description|patterns"
    int FilterIndex = 1;     // 1-based; updated to the filter the user chose
    QString DefaultExt;      // without the dot; appended to a name without an extension
    QString InitDir;
    QString FileName;        // the proposed name before, the chosen path after
    int Flags = 0;

    bool ShowOpen();
    bool ShowSave();

    // Every chosen file of a multiple-selection open (FileName is the first one).
    QStringList FileNames() const { return files_; }

private:
    bool Show(bool save);

    QStringList files_;
};

// The filter of the picture files an element shows.
inline const QString kPictureFilesFilter =
    QStringLiteral("图像文件(*.bmp;*.ico;*.jpg;*.png;*.gif)|*.bmp;*.ico;*.jpg;*.png;*.gif");

// How the open dialog of a picture file is set up; the current directory is always kept.
struct PictureFileOpen {
    QString title = {};
    QString initDir = {};
    QString filter = kPictureFilesFilter;
    int moreFlags = 0;  // besides cdlOFNNoChangeDir
};

// The picture file chosen in the open dialog; nullopt when the user cancels or picks none.
std::optional<QString> OpenPictureFile(const PictureFileOpen& setup = {});

} // namespace ui
