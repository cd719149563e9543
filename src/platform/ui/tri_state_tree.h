#pragma once

#include <QIcon>
#include <QList>

class QTreeWidgetItem;

namespace ui {

class TreeView;

// A tree of check boxes whose state is each node's picture number: a leaf is checked
// or unchecked; a group is checked when all its children are, unchecked when none
// is, and partly checked otherwise.
enum TriState : int { kChecked = 1, kUnchecked = 2, kPartlyChecked = 3 };

// The three 14 × 14 pictures in state order: checked, unchecked, partly checked.
QList<QIcon> CheckPictures();

// Gives node's picture and selected picture the state.
void SetCheckState(TreeView& tree, QTreeWidgetItem* node, int state);
// Gives every descendant of node the state (kChecked or kUnchecked).
void SetChildNodes(TreeView& tree, QTreeWidgetItem* node, int state);
// Recomputes the ancestors of node from their children, up to the top.
void UpdateParentNode(TreeView& tree, QTreeWidgetItem* node);
// A click on node: a checked node and its members become unchecked, an unchecked or
// partly checked one and its members checked; then the groups above are recomputed
// and the node is expanded.
void ToggleCheckNode(TreeView& tree, QTreeWidgetItem* node);

} // namespace ui
