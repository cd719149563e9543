#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QTreeWidget>

namespace ui {

// A tree of nodes with keys and pictures, as the windows' tree views are used: nodes
// are added under a parent with a unique key, a caption and the numbers (1-based) of
// their picture and selected picture in the tree's image list; 0 means none.
class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);

    void SetImageList(const QList<QIcon>& images);
    // Height of every row in pixels (0: the style's own).
    void SetRowHeight(int pixels);
    int RowHeight() const { return rowHeight_; }

    // Adds a node as the last child of parent (nullptr: a top-level node). A key that
    // is already used adds nothing and gives nullptr; an empty key is allowed for any
    // number of nodes.
    QTreeWidgetItem* Add(QTreeWidgetItem* parent, const QString& key, const QString& text,
                         int image = 0, int selectedImage = 0);
    // Removes every node.
    void Clear();

    // Every node in the order of adding.
    const QList<QTreeWidgetItem*>& Nodes() const { return nodes_; }
    QTreeWidgetItem* Node(const QString& key) const { return keys_.value(key); }

    static QString Key(const QTreeWidgetItem* node);
    int Image(const QTreeWidgetItem* node) const;
    int SelectedImage(const QTreeWidgetItem* node) const;
    void SetImage(QTreeWidgetItem* node, int image);
    void SetSelectedImage(QTreeWidgetItem* node, int image);

    // Where a node's picture is drawn, in the viewport's coordinates (empty when not shown).
    QRect PictureRect(const QTreeWidgetItem* node) const;

signals:
    // A click on a node's picture or caption (not on its expand button).
    void NodeClick(QTreeWidgetItem* node);
    // The node's picture clicked, or the space bar pressed on the current node: in a tree whose
    // pictures are check boxes, the user's wish to change the node's tick. A click on the caption
    // only selects. A tree takes the space bar only while something listens for this.
    void NodeCheck(QTreeWidgetItem* node);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateIcon(QTreeWidgetItem* node);

    QList<QIcon> images_;
    QList<QTreeWidgetItem*> nodes_;
    QHash<QString, QTreeWidgetItem*> keys_;
    int rowHeight_ = 0;
    QTreeWidgetItem* pressedPicture_ = nullptr;  // the node whose picture the button went down on
};

} // namespace ui
