#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QHBoxLayout;

namespace ui {

// One pane of the status bar: a text with its width, alignment and visibility.
class StatusBarPane : public QObject {
    Q_OBJECT
public:
    int Id() const { return id_; }

    QString Text() const;
    void SetText(const QString& text);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // Width in pixels; 0 sizes the pane to its text.
    int Width() const { return width_; }
    void SetWidth(int width);

    // A stretching pane takes the free width of the bar.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment alignment);

    void SetTextColor(const QColor& color);

    QWidget* Widget() const { return widget_; }

protected:
    StatusBarPane(int id, QWidget* widget, QObject* parent);
    virtual QString WidgetText() const;
    virtual void SetWidgetText(const QString& text);

private:
    friend class StatusBar;
    void ApplyGeometry();

    int id_;
    QWidget* widget_;
    bool visible_ = true;
    int width_ = 0;
    bool stretch_ = false;
};

// The progress pane: a progress bar in place of the text.
class StatusBarProgressPane : public StatusBarPane {
    Q_OBJECT
public:
    int Min() const;
    int Max() const;
    int Value() const;
    void SetRange(int min, int max);
    void SetValue(int value);

private:
    friend class StatusBar;
    StatusBarProgressPane(int id, QProgressBar* bar, QObject* parent);
    QString WidgetText() const override;
    void SetWidgetText(const QString& text) override;

    QProgressBar* bar_;
};

// A status bar whose panes are addressed by their zero-based position, in the order
// they were added. A click on a pane raises PaneClick with the pane's position.
class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    StatusBarPane* AddPane(int id);
    StatusBarProgressPane* AddProgressPane(int id);

    int PaneCount() const { return int(panes_.size()); }
    StatusBarPane* Pane(int index) const;       // nullptr when out of range
    StatusBarPane* FindPane(int id) const;      // nullptr when no pane has the id

signals:
    void PaneClick(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Insert(StatusBarPane* pane);

    QHBoxLayout* layout_;
    QList<StatusBarPane*> panes_;
};

} // namespace ui
