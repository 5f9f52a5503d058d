// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/accessible_widgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "ui/services/dialog_support.h"

namespace qm {

namespace {

// A combo box a screen reader names by its label and reads its entry as the value and as its
// text. Qt's own interface names it by the entry on Linux, so two lists of one dialog sound
// alike; and its bridge carries neither the value text nor a change of it, so the entry is also
// the combo box's (read-only) text, and a new entry is sent as a change of that text.
class NamedComboBox : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    // The lambda keeps the last entry itself, because the signal brings only the new text while
    // the update event needs both. Going from "Monthly" to "Weekly" is sent as a replacement at
    // position 0 of the one by the other. It captures no interface pointer, and with the combo box
    // as context the connection ends when the combo box does.
    explicit NamedComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
        QObject::connect(combo, &QComboBox::currentTextChanged, combo, [combo, last = Entry(combo)]() mutable {
            const QString now = Entry(combo);
            if (now == last) return;
            QAccessibleTextUpdateEvent event(combo, 0, last, now);
            last = now;
            QAccessible::updateAccessibility(&event);
        });
    }

    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }

    // An editable combo box is read from its line edit, so text typed in but not in the list
    // counts as the entry too.
    static QString Entry(const QComboBox* combo) {
        return combo->isEditable() ? combo->lineEdit()->text() : combo->currentText();
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Entry(Combo());
        if (t == QAccessible::Name && Combo()->accessibleName().isEmpty()) return Combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    // The one child is the view of the popup list, whether the popup is open or not.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == Combo()->view() ? 0 : -1;
    }

    // Expanded and collapsed are set as opposites from the popup's visibility, so exactly one of
    // them holds.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Combo()->view()->isVisible();
        s.collapsed = !s.expanded;
        s.editable = Combo()->isEditable();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    // Both actions toggle the popup: they open it when it is closed and close it when it is open.
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            if (Combo()->view()->isVisible())
                Combo()->hidePopup();
            else
                Combo()->showPopup();
        }
    }

    // The cast matters: with two base classes the text interface lies at another address than the
    // object itself, and the caller gets a bare void pointer that it takes for the text interface.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The entry as text: read, never selected or moved in.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    // With no selection reported, the setters around it do nothing and the cursor stays at 0.
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // A negative end means the end of the entry, and other positions are clamped into it. For
    // "Monthly", 7 characters long, (2, -1) and (2, 50) both give "nthly", while (5, 2) raises the
    // end to 5 and gives an empty string.
    QString text(int start, int end) const override {
        const QString entry = Entry(Combo());
        start = std::clamp(start, 0, static_cast<int>(entry.size()));
        end = end < 0 ? static_cast<int>(entry.size()) : std::clamp(end, start, static_cast<int>(entry.size()));
        return entry.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Entry(Combo()).size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = std::max(offset, 0);
        return {};
    }
};

// A link of a help page.
struct Link {
    QString text;
    QString href;
    // Document positions, with the start included and the end excluded, so neighbouring links
    // share a border without overlapping.
    int start = 0;
    int end = 0;
};

// Walks the page block by block and fragment by fragment, so the links come out in reading order.
// That order is what the link indexes elsewhere refer to.
std::vector<Link> LinksOf(const QTextDocument* document) {
    std::vector<Link> links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // An anchor without a target is only a place to jump to, not a link, and is left out.
            if (!fragment.isValid() || !format.isAnchor() || format.anchorHref().isEmpty()) continue;
            const int start = fragment.position();
            const int end = start + fragment.length();
            // A link split into fragments by its formatting stays one link.
            if (!links.empty() && links.back().href == format.anchorHref() && links.back().end == start) {
                // With a bold word inside, a link may arrive as fragments 10 to 14 and 14 to 20
                // with the same target, and it becomes one link from 10 to 20. Links in different
                // blocks are not joined, since the separator between blocks takes a position of
                // its own.
                links.back().text += fragment.text();
                links.back().end = end;
            } else {
                links.push_back({fragment.text(), format.anchorHref(), start, end});
            }
        }
    }
    return links;
}

// Declared ahead because the link object and the document refer to each other; the link's methods
// that use the document are defined after it.
class HelpDocument;

// One link of the page as an object of its own: a screen reader says "Contents, link".
class LinkInterface : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    // Made by the document's Refresh and deleted by its Clear. The link holds no text of its own,
    // only its index in the document's list, and looks everything up when asked.
    LinkInterface(HelpDocument* document, int index) : document_(document), index_(index) {}

    bool isValid() const override;
    // There is no QObject behind a link, so Qt cannot tie the interface's lifetime to one; the
    // document has to delete it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    HelpDocument* document_;
    int index_;
};

// The help page: a read-only document with its text and its links as children.
class HelpDocument : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit HelpDocument(QTextBrowser* browser) : QAccessibleWidget(browser, QAccessible::Document) {}
    // The link objects point back to this document, so they go when it goes.
    ~HelpDocument() override { Clear(); }

    QTextBrowser* Browser() const { return static_cast<QTextBrowser*>(widget()); }

    // Brings the list up to date before handing it out. The reference is good only until the page
    // changes and the list is built anew, so callers use it at once and do not store it.
    const std::vector<Link>& Links() const {
        Refresh();
        return links_;
    }

    // The link the keyboard has selected, or -1.
    int SelectedLink() const {
        // The selection has to lie wholly within a link. For a link from 10 to 20, a selection of
        // 10 to 20 or 12 to 15 finds it, while 8 to 15 gives -1, as does a bare cursor.
        const QTextCursor cursor = Browser()->textCursor();
        if (!cursor.hasSelection()) return -1;
        const auto& links = Links();
        for (std::size_t i = 0; i < links.size(); ++i)
            if (cursor.selectionStart() >= links[i].start && cursor.selectionEnd() <= links[i].end)
                return static_cast<int>(i);
        return -1;
    }

    // Unites the cursor rectangles at both ends of the range. They are relative to the viewport,
    // which scrolls with the page, so the corner is mapped from there to the screen.
    QRect RectOf(int start, int end) const {
        QTextCursor cursor(Browser()->document());
        cursor.setPosition(start);
        QRect r = Browser()->cursorRect(cursor);
        cursor.setPosition(end);
        r = r.united(Browser()->cursorRect(cursor));
        return QRect(Browser()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    void Activate(int index) {
        const auto& links = Links();
        if (index < 0 || static_cast<std::size_t>(index) >= links.size()) return;
        // The target is resolved against the current page: "rates.html" on "qrc:/help/loans.html"
        // becomes "qrc:/help/rates.html". Once the page has loaded, the next Refresh replaces the
        // list, so nothing here reads it after this call.
        Browser()->setSource(Browser()->source().resolved(QUrl(links[static_cast<std::size_t>(index)].href)));
    }

    QString text(QAccessible::Text t) const override {
        // Without an accessible name set on the browser, the page is named by its title, so the
        // name changes with the page.
        if (t == QAccessible::Name && Browser()->accessibleName().isEmpty()) return Browser()->documentTitle();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }

    int childCount() const override { return static_cast<int>(Links().size()); }
    // Refresh comes first, so that the index is looked up among the links of the page now shown;
    // an index outside them gives null.
    QAccessibleInterface* child(int index) const override {
        Refresh();
        return index >= 0 && static_cast<std::size_t>(index) < children_.size()
                   ? children_[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        Refresh();
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (children_[i] == child) return static_cast<int>(i);
        return -1;
    }
    // The focus child is the link that holds the selection, since links have no keyboard focus of
    // their own in the browser.
    QAccessibleInterface* focusChild() const override {
        const int index = SelectedLink();
        return index >= 0 ? child(index) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int offset = offsetAtPoint(QPoint(x, y));
        const auto& links = Links();
        for (std::size_t i = 0; i < links.size(); ++i)
            if (offset >= links[i].start && offset < links[i].end) return child(static_cast<int>(i));
        return nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text of the page, read-only.
    void selection(int index, int* start, int* end) const override {
        // There is at most one selection, at index 0; for other indexes and without a selection
        // both ends stay 0.
        const QTextCursor cursor = Browser()->textCursor();
        *start = *end = 0;
        if (index == 0 && cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return Browser()->textCursor().hasSelection() ? 1 : 0; }
    // The browser holds one selection, so adding one replaces what was selected.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override {
        QTextCursor cursor = Browser()->textCursor();
        cursor.clearSelection();
        Browser()->setTextCursor(cursor);
    }
    void setSelection(int, int start, int end) override {
        QTextCursor cursor = Browser()->textCursor();
        // The first setPosition moves anchor and cursor together, and the second moves only the
        // cursor, which leaves the range between them selected.
        cursor.setPosition(Clamp(start));
        cursor.setPosition(Clamp(end), QTextCursor::KeepAnchor);
        Browser()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return Browser()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor cursor = Browser()->textCursor();
        // Moving without KeepAnchor also drops the selection, so no link counts as selected
        // afterwards.
        cursor.setPosition(Clamp(position));
        Browser()->setTextCursor(cursor);
    }
    // Works on a cursor of its own, so the selection on screen stays as it is. Qt marks paragraph
    // ends in selected text with a separator character; each is replaced by one newline, which
    // keeps the offsets in step with the document.
    QString text(int start, int end) const override {
        QTextCursor cursor(Browser()->document());
        cursor.setPosition(Clamp(start));
        cursor.setPosition(Clamp(end), QTextCursor::KeepAnchor);
        return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    // Qt counts the final paragraph separator as well, so a page holding just "Loans" counts 6 and
    // gives 5, and an empty one gives 0.
    int characterCount() const override { return Browser()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override { return RectOf(Clamp(offset), Clamp(offset + 1)); }
    // The point arrives in screen coordinates, while cursorForPosition expects those of the
    // viewport.
    int offsetAtPoint(const QPoint& point) const override {
        return Browser()->cursorForPosition(Browser()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int) override {
        QTextCursor cursor(Browser()->document());
        cursor.setPosition(Clamp(start));
        // ensureCursorVisible scrolls to the browser's own cursor, so that cursor has to be moved
        // first.
        Browser()->setTextCursor(cursor);
        Browser()->ensureCursorVisible();
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = Clamp(offset);
        return {};
    }

  private:
    // Positions up to and including the end of the text are allowed. The inner max keeps the upper
    // bound from falling below 0, as std::clamp is undefined when its bounds are reversed.
    int Clamp(int offset) const { return std::clamp(offset, 0, std::max(characterCount(), 0)); }

    // The links are listed again whenever the page changes.
    void Refresh() const {
        // The document pointer and its revision together tell whether the page is still the one
        // listed. The initial null pointer never equals the browser's document, so the first call
        // always builds the list.
        const int revision = Browser()->document()->revision();
        const QTextDocument* document = Browser()->document();
        if (document == document_ && revision == revision_) return;
        // The accessibility queries are const but have to bring the list up to date, and links_
        // and children_ are not mutable, hence the cast.
        auto* self = const_cast<HelpDocument*>(this);
        self->Clear();
        self->document_ = document;
        self->revision_ = revision;
        self->links_ = LinksOf(document);
        for (std::size_t i = 0; i < links_.size(); ++i) {
            auto* link = new LinkInterface(self, static_cast<int>(i));
            // Registering gives the link the id under which Clear later deletes it. The loop keeps
            // children_ parallel to links_, so one index serves for both.
            QAccessible::registerAccessibleInterface(link);
            self->children_.push_back(link);
        }
    }
    void Clear() {
        // deleteAccessibleInterface deletes the object as well as its registration. The pointers
        // left in children_ are then dead, so the vector is emptied at once.
        for (QAccessibleInterface* link : children_)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(link));
        children_.clear();
        links_.clear();
    }

    mutable const QTextDocument* document_ = nullptr;
    mutable int revision_ = -1;
    std::vector<Link> links_;
    std::vector<QAccessibleInterface*> children_;
};

bool LinkInterface::isValid() const {
    return document_->isValid() && static_cast<std::size_t>(index_) < document_->Links().size();
}
QWindow* LinkInterface::window() const {
    return document_->window();
}
QAccessibleInterface* LinkInterface::parent() const {
    return document_;
}
QString LinkInterface::text(QAccessible::Text t) const {
    if (!isValid()) return {};
    const Link& link = document_->Links()[static_cast<std::size_t>(index_)];
    // Link text may hold line breaks or runs of spaces from the page; simplified folds each into a
    // single space, so the name reads as one line.
    if (t == QAccessible::Name) return link.text.simplified();
    if (t == QAccessible::Description) return link.href;
    return {};
}
QRect LinkInterface::rect() const {
    if (!isValid()) return {};
    const Link& link = document_->Links()[static_cast<std::size_t>(index_)];
    return document_->RectOf(link.start, link.end);
}
QAccessible::State LinkInterface::state() const {
    QAccessible::State s;
    s.focusable = true;
    s.linked = true;
    // Both conditions are needed: the selection stays in the browser when the focus moves
    // elsewhere, and the link must not claim the focus then.
    s.focused = document_->Browser()->hasFocus() && document_->SelectedLink() == index_;
    return s;
}
void LinkInterface::doAction(const QString& action) {
    if (action == pressAction()) document_->Activate(index_);
}

// A picture drawn by a widget that is no control: a graphic with its text alternative.
class Picture : public QAccessibleWidget {
  public:
    explicit Picture(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Set whatever the widget's own state is, so that a picture on a disabled widget is not
        // announced as unavailable and does not count as a stop for the keyboard.
        s.disabled = false;
        s.focusable = false;
        return s;
    }
};

class TabList;

// One tab of a named tab list.
class TabInterface : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    // Stands for a position in the bar, not for a particular tab: when tabs are moved, the object
    // describes whichever tab is now at its index.
    TabInterface(TabList* list, int index) : list_(list), index_(index) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    TabList* list_;
    int index_;
};

// A tab list with a name of its own: Qt's names the list by its current tab, so the list and
// that tab sound alike.
class TabList : public QAccessibleWidget {
  public:
    explicit TabList(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    // The tabs were registered by child and have no QObject, so the list has to delete them
    // itself.
    ~TabList() override {
        for (QAccessibleInterface* tab : tabs_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(tab));
    }

    QTabBar* Bar() const { return static_cast<QTabBar*>(widget()); }

    // A name given to the tab for accessibility wins; the visible label, passed through
    // SpokenText, is used only when there is none.
    QString TabName(int index) const {
        const QString name = Bar()->accessibleTabName(index);
        return name.isEmpty() ? SpokenText(Bar()->tabText(index)) : name;
    }

    QString text(QAccessible::Text t) const override {
        // Factory makes a TabList only for a bar that has an accessible name, so the name is taken
        // straight from the bar with no fallback to the current tab.
        if (t == QAccessible::Name) return Bar()->accessibleName();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return Bar()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= Bar()->count()) return nullptr;
        auto* self = const_cast<TabList*>(this);
        // Tab objects are made on demand, up to the one asked for: with none yet, child(2) makes
        // 0, 1 and 2, so that each object's place in tabs_ equals its index. When the bar loses
        // tabs, the surplus objects are kept but no longer handed out, and they serve again if it
        // grows.
        while (static_cast<int>(tabs_.size()) <= index) {
            auto* tab = new TabInterface(self, static_cast<int>(tabs_.size()));
            QAccessible::registerAccessibleInterface(tab);
            self->tabs_.push_back(tab);
        }
        return tabs_[static_cast<std::size_t>(index)];
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Searches only the objects made so far; one that child never handed out cannot be asked
        // about.
        for (std::size_t i = 0; i < tabs_.size(); ++i)
            if (tabs_[i] == child) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        // An empty bar has the current index -1, for which child returns null.
        return Bar()->hasFocus() ? child(Bar()->currentIndex()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // tabAt gives -1 where there is no tab, and child turns that into null.
        return child(Bar()->tabAt(Bar()->mapFromGlobal(QPoint(x, y))));
    }

  private:
    std::vector<QAccessibleInterface*> tabs_;
};

bool TabInterface::isValid() const {
    // An object kept for a tab since removed has an index past the count and reports itself as
    // invalid, which the methods below check before they ask the bar about it.
    return list_->isValid() && index_ < list_->Bar()->count();
}
QWindow* TabInterface::window() const {
    return list_->window();
}
QAccessibleInterface* TabInterface::parent() const {
    return list_;
}
QString TabInterface::text(QAccessible::Text t) const {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return list_->TabName(index_);
    if (t == QAccessible::Description) return list_->Bar()->tabToolTip(index_);
    return {};
}
QRect TabInterface::rect() const {
    if (!isValid()) return {};
    const QRect r = list_->Bar()->tabRect(index_);
    // tabRect is relative to the bar, so only the corner is mapped to the screen; the size stays
    // the same.
    return QRect(list_->Bar()->mapToGlobal(r.topLeft()), r.size());
}
QAccessible::State TabInterface::state() const {
    QAccessible::State s;
    if (!isValid()) return s;
    const QTabBar* bar = list_->Bar();
    s.focusable = true;
    s.selectable = true;
    s.selected = bar->currentIndex() == index_;
    // The keyboard focus belongs to the whole bar, and the current tab stands for it, so at most
    // one tab is focused.
    s.focused = s.selected && bar->hasFocus();
    s.disabled = !bar->isTabEnabled(index_);
    // A tab counts as invisible when it is hidden itself or when the whole bar is.
    s.invisible = !bar->isVisible() || !bar->isTabVisible(index_);
    return s;
}
void TabInterface::doAction(const QString& action) {
    if (action == pressAction() && isValid()) list_->Bar()->setCurrentIndex(index_);
}

// A line that tells what a command has done: a notification, said by a screen reader as it
// appears.
class Notification : public QAccessibleWidget {
  public:
    explicit Notification(QLabel* label) : QAccessibleWidget(label, QAccessible::Notification) {}
    // The name is read from the label at each query, so it follows the message now shown.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// The keyboard selects a link with Tab (the browser selects the link's text, without a signal
// of its own): the screen reader's focus follows it.
class LinkFocusFilter : public QObject {
  public:
    // The browser is the parent and deletes the filter with itself, so browser_ does not outlive
    // the object it points to.
    explicit LinkFocusFilter(QTextBrowser* browser) : QObject(browser), browser_(browser) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, this, [this] { Announce(); });
        // The event is only watched; returning true would keep the key from the browser.
        return false;
    }

  private:
    void Announce() {
        // The cast needs the interface to be the HelpDocument that Factory makes for a browser
        // marked with exposeLinks, so the mark has to be set before anything first asks for the
        // browser's interface.
        auto* document = static_cast<HelpDocument*>(QAccessible::queryAccessibleInterface(browser_));
        const int index = document && browser_->hasFocus() ? document->SelectedLink() : -1;
        if (index < 0) announced_ = -1;  // a new page, or no link selected
        // A key that leaves the same link selected is not announced again. The reset above lets
        // the first link of a new page be announced even if the first link of the old page was the
        // last one told.
        if (index < 0 || index == announced_) return;
        announced_ = index;
        QAccessibleEvent event(browser_, QAccessible::Focus);
        // The event names the browser and the child index, which is the same index that
        // HelpDocument::child takes.
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }

    QTextBrowser* browser_;
    int announced_ = -1;
};

// Qt calls this with the class name of the object and then, while it gets null, with those of its
// base classes. The checks on properties come first and ignore the class name, so a marked label
// gets its role before its own class is considered. Null at the end leaves the object to Qt's own
// interfaces.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->property("picture").toBool())
        return new Picture(widget);
    if (auto* label = qobject_cast<QLabel*>(object); label && label->property("notification").toBool())
        return new Notification(label);
    // A tab bar without an accessible name falls through and keeps Qt's interface.
    if (auto* bar = qobject_cast<QTabBar*>(object); bar && !bar->accessibleName().isEmpty()) return new TabList(bar);
    // A window of its own (the help viewer) is a window, not a pane.
    if (className == QLatin1String("qm::HelpViewer"))
        if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow())
            return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("QComboBox"))
        if (auto* combo = qobject_cast<QComboBox*>(object)) return new NamedComboBox(combo);
    // Only browsers marked by ExposeLinks get the document with links; others keep Qt's interface.
    if (className == QLatin1String("QTextBrowser"))
        if (auto* browser = qobject_cast<QTextBrowser*>(object); browser && browser->property("exposeLinks").toBool())
            return new HelpDocument(browser);
    return nullptr;
}

}  // namespace

void InstallAccessibleWidgets() {
    // The flag lets ExposeLinks call this for each browser while the factory is installed once.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
}

// Call it once for a browser, before its interface is first asked for: each call adds another
// filter, and each filter keeps its own record of the link last announced and would announce it
// again.
void ExposeLinks(QTextBrowser* browser) {
    InstallAccessibleWidgets();
    browser->setProperty("exposeLinks", true);
    browser->installEventFilter(new LinkFocusFilter(browser));
}

}  // namespace qm
