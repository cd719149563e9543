// Draws the program folder's Bin/ resources into the folder given as the argument.
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include "element_icons.h"
#include "icon_file.h"
#include "pictures.h"
#include "program_icons.h"

namespace {

QList<QImage> IconSizes(const Painting& paint, std::initializer_list<int> sizes)
{
    QList<QImage> images;
    for (int size : sizes)
        images << Render(size, paint);
    return images;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: vd_resource_drawer <Bin folder>\n";
        return 2;
    }
    const QDir bin(QString::fromLocal8Bit(argv[1]));
    if (!bin.mkpath(QStringLiteral(".")))
        return 1;
    auto path = [&](const char* name) { return bin.filePath(QString::fromUtf8(name)); };

    bool ok = true;
    ok &= WriteIconFile(path("MyIcon.ico"), IconSizes(PaintProgramIcon, {16, 24, 32, 48}));
    ok &= WriteIconFile(path("Update_32.ico"), IconSizes(PaintUpdateIcon, {16, 32}));
    ok &= WriteIconFile(path("PreView.ico"), IconSizes(PaintPreviewIcon, {16, 32}));
    // The windows name the arrow file both ways; on Windows that was one file.
    ok &= WriteIconFile(path("DropDown.ico"), IconSizes(PaintDropDownArrow, {16}));
    ok &= WriteIconFile(path("DropDown.Ico"), IconSizes(PaintDropDownArrow, {16}));
    ok &= WriteIconFile(path("剪切.ico"), IconSizes(PaintCutMarker, {16}));
    ok &= WriteIconFile(path("复制.ico"), IconSizes(PaintCopyMarker, {16}));
    ok &= WriteCursorFile(path("hand.cur"), Render(32, PaintHand), QPoint(12, 1));

    for (const ElementIcon& icon : ElementIcons())
        ok &= Render(32, icon.paint).save(bin.filePath(icon.kind + QStringLiteral(".png")));

    ok &= CheckImageStrip().save(path("CheckImage.bmp"));
    ok &= PicturePlaceholder().save(path("image.bmp"));
    ok &= EditedPicture().save(path("EditImage.png"));
    ok &= HeaderCellPicture().save(path("FixImage.jpg"), "JPG", 95);
    ok &= HelpPicture().save(path("Help.png"));

    if (!ok)
        QTextStream(stderr) << "some files could not be written to " << bin.path() << "\n";
    return ok ? 0 : 1;
}
