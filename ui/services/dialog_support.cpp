// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/dialog_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QShortcutEvent>
#include <QShowEvent>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QVariant>
#include <map>
#include <utility>

#include "resources/strings.h"
#include "ui/services/accessible_widgets.h"
#include "ui/services/dialog_size.h"
#include "ui/services/help.h"
#include "ui/services/spin_edit.h"

namespace qm {

namespace {

constexpr const char* kControlIdProperty = "controlId";
constexpr int kHintLimit = 200;

// The window and control whose hint the line shows, so a repeated focus event does not
// rewrite it.
struct HintMemory {
    QPointer<QWidget> window;
    int id = -1;
};

HintMemory& Memory() {
    static HintMemory memory;
    return memory;
}

// The numbered control that owns a focused widget (the edit inside a combo box, say).
const QWidget* NumberedAncestor(const QWidget* widget) {
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (ControlId(w) != 0) return w;
    return widget;
}

QLabel* HintLine(const QWidget* window) {
    return qobject_cast<QLabel*>(FindControl(window, ctl::kHintLine));
}

// What the hint line shows for a control: its hint, and for a grid that keeps Tab for its
// cells, how to leave it.
QString ShownHint(const QWidget* owner) {
    QString hint = HintText(ControlId(owner));
    if (owner->property("keepsTab").toBool())
        hint = (hint.trimmed() + QStringLiteral(" Ctrl+Tab leaves the grid.")).trimmed();
    return hint;
}

void ShowHintFor(QWidget* focused) {
    if (!focused) return;
    QWidget* window = focused->window();
    if (!window || window == focused) return;
    const int id = ControlId(NumberedAncestor(focused));
    HintMemory& memory = Memory();
    if (memory.window == window && memory.id == id) return;
    memory.window = window;
    memory.id = id;
    if (QLabel* line = HintLine(window)) line->setText(ShownHint(NumberedAncestor(focused)));
}

// The hint line takes whatever width its dialog has: the line is made wide enough for the
// longest hint of the dialog's controls, as far as the smallest screen the dialogs fit allows,
// so no hint is cut.
void FitHintLine(QWidget* dialog) {
    QLabel* line = HintLine(dialog);
    if (!line) return;
    const QFontMetrics metrics = line->fontMetrics();
    int widest = 0;
    for (const QWidget* control : dialog->findChildren<QWidget*>())
        if (const int id = ControlId(control); id != 0 && id != ctl::kHintLine)
            widest = std::max(widest, metrics.horizontalAdvance(ShownHint(control).trimmed()));
    constexpr int kSmallestScreenRoom = 580;  // 640 pixels less the dialog's frame and margins
    const int wanted = widest + 2 * line->margin() + metrics.horizontalAdvance(QLatin1Char('x'));
    line->setMinimumWidth(std::max(line->minimumWidth(), std::min(wanted, kSmallestScreenRoom)));
}

// The editor of a grid's cell says which cell it edits: its column and row headings.
void NameCellEditor(QWidget* focused) {
    QWidget* viewport = focused ? focused->parentWidget() : nullptr;
    auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    if (!view || view->viewport() != viewport || !view->model()) return;
    const QModelIndex cell = view->currentIndex();
    if (!cell.isValid()) return;
    const QString column = view->model()->headerData(cell.column(), Qt::Horizontal).toString().simplified();
    const QString row = view->model()->headerData(cell.row(), Qt::Vertical).toString().simplified();
    focused->setAccessibleName(QStringLiteral("%1, row %2")
                                   .arg(column.isEmpty() ? QString::number(cell.column() + 1) : column,
                                        row.isEmpty() ? QString::number(cell.row() + 1) : row));
}

// Where a group's letter takes the focus: the first control of the group (the field its
// title names), or of a set of radio buttons the chosen one. Qt would return to the control
// of the group that last had the focus, so the same letter would land in different places.
QWidget* GroupTarget(QGroupBox* group) {
    for (QWidget* w = group->nextInFocusChain(); w && w != group; w = w->nextInFocusChain()) {
        if (!group->isAncestorOf(w) || !IsTabControl(w) || !w->isEnabled() || !w->isVisibleTo(group)) continue;
        if (qobject_cast<QRadioButton*>(w)) {
            for (auto* radio : w->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                if (radio->isChecked() && radio->isEnabled()) return radio;
        }
        return w;
    }
    return nullptr;
}

// A button's letter presses it at once, as Enter, Space and the menus do; Qt would hold the
// button down for 100 ms first (animateClick). When several controls share the letter Qt's
// own handling stays: the focus moves between them.
bool PressByLetter(QObject* watched, const QShortcutEvent& event) {
    if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
        if (event.isAmbiguous() || !button->isEnabled()) return false;
        if (button->isCheckable() && (button->focusPolicy() & Qt::TabFocus)) button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(watched); group && !group->isCheckable()) {
        if (QWidget* target = GroupTarget(group)) target->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return false;
}

// F1 inside one of the program's dialogs opens its topic; the key goes on as usual. Alt
// letters act at once.
class F1Filter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Shortcut && PressByLetter(watched, *static_cast<QShortcutEvent*>(event)))
            return true;
        // A window's new title (the mortgage Open or Save As loaded) is said by a running
        // screen reader.
        if (event->type() == QEvent::WindowTitleChange)
            if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow()) {
                QAccessibleEvent named(window, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&named);
            }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
            !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            auto* widget = qobject_cast<QWidget*>(watched);
            // Only the first delivery of the key counts, not its propagation to the parents.
            QWidget* focus = QApplication::focusWidget();
            if (widget && (focus ? widget == focus : widget->isWindow())) {
                if (auto* dialog = qobject_cast<Dialog*>(widget->window())) {
                    if (const int topic = DialogF1Topic(dialog->DialogId())) Help().ShowTopic(widget, topic);
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int ControlId(const QWidget* widget) {
    if (!widget) return 0;
    const QVariant value = widget->property(kControlIdProperty);
    return value.isValid() ? value.toInt() : 0;
}

void SetControlId(QWidget* widget, int id) {
    widget->setProperty(kControlIdProperty, id);
}

void ShowFigures(QWidget* root, const Figures& figures) {
    for (const Figure& figure : figures) {
        QWidget* control = FindControl(root, figure.control);
        const QString text = QString::fromStdString(figure.text);
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            SetFieldText(edit, text);
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
            if (auto* line = spin->findChild<QLineEdit*>()) SetFieldText(line, text);
        }
    }
}

QWidget* FindControl(const QWidget* root, int id) {
    if (!root) return nullptr;
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* child : children)
        if (ControlId(child) == id) return child;
    return nullptr;
}

QPoint CenterPosition(std::optional<QRect> parent, QSize size, QRect screen) {
    const int w = size.width();
    const int h = size.height();
    int x = 0;
    int y = 0;
    bool fits = false;
    if (parent) {
        x = (parent->width() - w) / 2 + parent->left();
        y = (parent->height() - h) / 2 + parent->top();
        fits = x >= screen.left() && y >= screen.top() && x + w <= screen.left() + screen.width() &&
               y + h <= screen.top() + screen.height();
    }
    if (!fits) {
        x = screen.left() + (screen.width() - w) / 2;
        y = screen.top() + (screen.height() - h) / 2;
    }
    return {x, y};
}

void CenterDialog(QWidget* dialog) {
    QWidget* parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    const QScreen* screen = parent ? parent->screen() : dialog->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 640, 480);
    // The frame is known only once the window manager has decorated the window; before that
    // the client size stands for it.
    const QSize outer = dialog->frameGeometry().size().expandedTo(dialog->size());
    const std::optional<QRect> parentFrame = parent ? std::optional<QRect>(parent->frameGeometry()) : std::nullopt;
    const QPoint frameTopLeft = CenterPosition(parentFrame, outer, screenRect);
    dialog->move(frameTopLeft);

    Memory() = HintMemory{};
    QPointer<QWidget> guard(dialog);
    QTimer::singleShot(0, dialog, [guard] {
        if (guard) RefreshHint(guard);
    });
}

QString HintText(int controlId) {
    if (const auto text = LoadString(controlId))
        return QString::fromUtf8(text->data(), qsizetype(text->size())).left(kHintLimit);
    return QString(80, QLatin1Char(' '));
}

void RefreshHint(QWidget* window) {
    if (!window) return;
    QWidget* focused = window->focusWidget();
    if (!focused) {
        if (QLabel* line = HintLine(window)) line->setText(HintText(0));
        return;
    }
    ShowHintFor(focused);
}

void InstallDialogHooks() {
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        NameCellEditor(now);
        ShowHintFor(now);
    });
    qApp->installEventFilter(new F1Filter(qApp));
    InstallAccessibleWidgets();
}

bool IsTabControl(const QWidget* widget) {
    if (!widget || widget->isWindow() || !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy()) return false;
    const QWidget* parent = widget->parentWidget();
    return !qobject_cast<const QAbstractSpinBox*>(parent) && !qobject_cast<const QComboBox*>(parent);
}

QString SpokenText(const QString& labelText) {
    QString text = labelText;
    if (Qt::mightBeRichText(text)) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    QString spoken;
    spoken.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) spoken += text[++i];
            continue;
        }
        spoken += text[i];
    }
    return spoken.simplified();
}

namespace {

// What a screen reader calls a control: its accessible name, or a button's text.
QString SpokenName(const QWidget* widget) {
    if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return SpokenText(button->text());
    return {};
}

// A name that follows a group's title: without its trailing "..." or ":".
QString NamePart(QString text) {
    text = text.trimmed();
    while (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text.trimmed();
}

// The titles of the group boxes around `widget`, the nearest first.
QStringList GroupTitles(const QWidget* widget, const QWidget* root) {
    QStringList titles;
    for (const QWidget* w = widget->parentWidget(); w && w != root; w = w->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(w); group && !group->title().isEmpty())
            titles << NamePart(SpokenText(group->title()));
    return titles;
}

// The layout of `root` that holds `widget` itself, and the widget's place in it.
QLayout* HoldingLayout(QLayout* layout, const QWidget* widget) {
    if (!layout) return nullptr;
    if (layout->indexOf(widget) >= 0) return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = HoldingLayout(layout->itemAt(i)->layout(), widget)) return inner;
    return nullptr;
}

// The caption that stands before `widget` on its row: a label without a number in the same
// row of a grid, or before it in a row of widgets.
QLabel* RowCaption(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    QLayout* layout = parent ? HoldingLayout(parent->layout(), widget) : nullptr;
    if (!layout) return nullptr;
    auto caption = [widget](QLayoutItem* item) -> QLabel* {
        auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        if (!label || label == widget || ControlId(label) != 0 || SpokenText(label->text()).isEmpty()) return nullptr;
        return label;
    };
    const int index = layout->indexOf(widget);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        for (int c = column - 1; c >= 0; --c)
            if (QLabel* label = caption(grid->itemAtPosition(row, c))) return label;
        return nullptr;
    }
    if (qobject_cast<QBoxLayout*>(layout) && index > 0) return caption(layout->itemAt(index - 1));
    return nullptr;
}

// Controls a screen reader would call alike get the title of the group that tells them apart
// ("New Mortgage: Print"), or, within one group, the caption of their row ("Taxes: %").
void DistinguishNames(const QList<QWidget*>& controls, const QWidget* root) {
    QHash<QString, QList<QWidget*>> byName;
    for (QWidget* widget : controls)
        if (const QString name = SpokenName(widget); !name.isEmpty()) byName[name] << widget;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        const QList<QWidget*>& alike = it.value();
        if (alike.size() < 2) continue;
        QList<QStringList> titles;
        for (const QWidget* widget : alike) titles << GroupTitles(widget, root);
        for (qsizetype i = 0; i < alike.size(); ++i) {
            QString context;
            for (const QString& title : titles[i]) {
                bool shared = true;
                for (qsizetype j = 0; j < alike.size() && shared; ++j)
                    if (j != i && !titles[j].contains(title)) shared = false;
                if (!shared) {
                    context = title;
                    break;
                }
            }
            if (context.isEmpty())
                if (const QLabel* label = RowCaption(alike[i])) context = NamePart(SpokenText(label->text()));
            if (!context.isEmpty()) alike[i]->setAccessibleName(context + QStringLiteral(": ") + NamePart(it.key()));
        }
    }
}

// A figure (a label the dialog fills by number) is labelled by the caption beside it, so a
// screen reader reads the two together ("Base Payment: $672.68").
void CaptionFigures(QWidget* root) {
    QSet<const QWidget*> labelled;
    const auto labels = root->findChildren<QLabel*>();
    for (const QLabel* label : labels)
        if (label->buddy()) labelled.insert(label->buddy());
    for (QLabel* figure : labels) {
        const int id = ControlId(figure);
        if (id == 0 || id == ctl::kHintLine || labelled.contains(figure)) continue;
        if (QLabel* caption = RowCaption(figure); caption && !caption->buddy()) caption->setBuddy(figure);
    }
}

}  // namespace

void NameControls(QWidget* root) {
    QHash<const QWidget*, QString> labelled;
    const auto labels = root->findChildren<QLabel*>();
    for (const QLabel* label : labels)
        if (label->buddy() && !labelled.contains(label->buddy()))
            labelled.insert(label->buddy(), SpokenText(label->text()));
    const auto widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!IsTabControl(widget)) continue;
        const QString hint = HintText(ControlId(widget)).trimmed();
        // A grid that keeps Tab for its cells says how to leave it, as its hint line does.
        if (const QString described = ShownHint(widget).trimmed();
            widget->accessibleDescription().isEmpty() && !described.isEmpty())
            widget->setAccessibleDescription(described);
        if (!widget->accessibleName().isEmpty()) continue;
        const QString label = labelled.value(widget);
        if (!label.isEmpty()) {
            widget->setAccessibleName(label);
            continue;
        }
        // A button says its own text, which may change while the dialog is open.
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty())
            continue;
        if (!hint.isEmpty()) {
            widget->setAccessibleName(hint);
            continue;
        }
        // A grid or a text area is what its group or its dialog shows.
        if (qobject_cast<const QAbstractScrollArea*>(widget)) {
            const QGroupBox* group = nullptr;
            for (QWidget* w = widget->parentWidget(); w && w != root && !group; w = w->parentWidget())
                group = qobject_cast<const QGroupBox*>(w);
            widget->setAccessibleName(SpokenText(group ? group->title() : root->windowTitle()));
        }
    }
    QList<QWidget*> controls;
    for (QWidget* widget : widgets)
        if (IsTabControl(widget) && widget->isVisibleTo(root)) controls << widget;
    DistinguishNames(controls, root);
    CaptionFigures(root);
}

void NameColumnFigures(QGridLayout* table, int column) {
    const auto label = [table](int row, int col) {
        QLayoutItem* item = table->itemAtPosition(row, col);
        return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    };
    const auto caption = [&](int row, int col) {
        const QLabel* text = label(row, col);
        QString spoken = text ? SpokenText(text->text()).trimmed() : QString();
        if (spoken.endsWith(QLatin1Char(':'))) spoken.chop(1);
        return spoken;
    };
    QString heading;
    for (int row = 0; row < table->rowCount(); ++row) {
        QLabel* figure = label(row, column);
        if (!figure) continue;
        if (ControlId(figure) == 0) {
            heading = caption(row, column);
            continue;
        }
        const QString shown = figure->text().trimmed();
        figure->setAccessibleName(shown.isEmpty() ? QString()
                                                  : caption(row, 0) + QStringLiteral(", ") + heading +
                                                        QStringLiteral(": ") + shown);
    }
}

QChar MnemonicLetter(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

namespace {

// `text` with its letter moved to the first free one: a word's first letter if one is free,
// else any letter or digit; without a free one the text keeps no letter.
QString WithFreeLetter(const QString& text, const QSet<QChar>& taken) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size() && text[i + 1] != QLatin1Char('&')) continue;
        plain += text[i];
        if (text[i] == QLatin1Char('&')) plain += text[++i];  // an escaped "&&"
    }
    auto usable = [&](qsizetype i) {
        return plain[i].isLetterOrNumber() && !taken.contains(plain[i].toLower()) &&
               (i == 0 || plain[i - 1] != QLatin1Char('&'));
    };
    qsizetype chosen = -1;
    for (qsizetype i = 0; i < plain.size() && chosen < 0; ++i)
        if ((i == 0 || !plain[i - 1].isLetterOrNumber()) && usable(i)) chosen = i;
    for (qsizetype i = 0; i < plain.size() && chosen < 0; ++i)
        if (usable(i)) chosen = i;
    if (chosen >= 0) plain.insert(chosen, QLatin1Char('&'));
    return plain;
}

}  // namespace

void AssignButtonLetters(QWidget* root) {
    QSet<QChar> taken;
    auto take = [&taken](const QString& text) {
        if (const QChar letter = MnemonicLetter(text); !letter.isNull()) taken.insert(letter);
    };
    auto shown = [root](const QWidget* w) { return w->isVisibleTo(root); };
    for (const QLabel* label : root->findChildren<QLabel*>())
        if (label->buddy() && shown(label)) take(label->text());
    for (const QGroupBox* group : root->findChildren<QGroupBox*>())
        if (shown(group)) take(group->title());
    const auto buttons = root->findChildren<QAbstractButton*>();
    for (const QAbstractButton* button : buttons)
        if (!qobject_cast<const QPushButton*>(button) && shown(button)) take(button->text());
    // Push buttons that share no letter keep theirs; the others move to a free one.
    QList<QAbstractButton*> moving;
    for (QAbstractButton* button : buttons) {
        if (!qobject_cast<QPushButton*>(button) || !shown(button)) continue;
        const QChar letter = MnemonicLetter(button->text());
        if (letter.isNull()) continue;
        if (taken.contains(letter))
            moving << button;
        else
            taken.insert(letter);
    }
    for (QAbstractButton* button : moving) {
        button->setText(WithFreeLetter(button->text(), taken));
        take(button->text());
    }
}

namespace {

// The buttons every dialog shares: their texts and icons.
struct SharedButton {
    int id;
    const char* text;
    const char* theme;
    QStyle::StandardPixmap fallback;
};
constexpr auto kNoFallback = QStyle::SP_CustomBase;
constexpr SharedButton kSharedButtons[] = {
    {ctl::kOk, "OK", "dialog-ok", QStyle::SP_DialogOkButton},
    {ctl::kCancel, "Cancel", "dialog-cancel", QStyle::SP_DialogCancelButton},
    {ctl::kPrint, "&Print...", "document-print", kNoFallback},
    {ctl::kBrowse, "&Browse...", "document-open", QStyle::SP_DirOpenIcon},
    {ctl::kSave, "&Save", "document-save", QStyle::SP_DialogSaveButton},
    {ctl::kUpdate, "&Update", "dialog-ok-apply", QStyle::SP_DialogApplyButton},
    {ctl::kCalculate, "&Calculate", "accessories-calculator", kNoFallback},
    {ctl::kAllDone, "&All done", "dialog-ok", QStyle::SP_DialogOkButton},
    {ctl::kRanges, "&Ranges...", "view-list-details", QStyle::SP_FileDialogListView},
    {ctl::kMoreInfo, "&More...", "help-about", QStyle::SP_MessageBoxInformation},
    {ctl::kMoreDetails, "More &details...", "document-properties", QStyle::SP_FileDialogInfoView},
    {ctl::kReload, "&Reload", "view-refresh", QStyle::SP_BrowserReload},
    {ctl::kHelp, "&Help", "help-contents", QStyle::SP_DialogHelpButton},
};

// The desktop theme's icon where it has one, else the style's own. Looked up once a style: a
// theme look-up searches icon folders on disk, and every dialog asks for the same few icons
// at every open.
const QIcon& SharedButtonIcon(const SharedButton& shared, QStyle* style) {
    static std::map<std::pair<const QStyle*, int>, QIcon> looked;
    const auto [found, fresh] = looked.try_emplace({style, shared.id});
    if (fresh) {
        found->second = QIcon::fromTheme(QString::fromLatin1(shared.theme));
        if (found->second.isNull() && shared.fallback != kNoFallback)
            found->second = style->standardIcon(shared.fallback);
    }
    return found->second;
}

}  // namespace

void StyleSharedButton(QAbstractButton* button, int id) {
    for (const SharedButton& shared : kSharedButtons) {
        if (shared.id != id) continue;
        button->setText(QString::fromLatin1(shared.text));
        button->setIcon(SharedButtonIcon(shared, button->style()));
        return;
    }
}

void LookUpSharedButtonIcons(QStyle* style) {
    for (const SharedButton& shared : kSharedButtons) SharedButtonIcon(shared, style);
}

Dialog::Dialog(int dialogId, QWidget* parent) : QDialog(parent), dialogId_(dialogId) {
    setProperty("dialogId", dialogId);
    // Modal to the window that opened it, so the help viewer stays usable beside it.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    InstallDialogHooks();
}

void Dialog::SetUpConventions() {
    // The hint strip keeps its one line. Extra room goes to a grid, a text or a chart; a
    // dialog without one has nothing to give it to and keeps the size its layout asks for.
    if (QWidget* hint = FindControl(this, ctl::kHintLine)) {
        for (QWidget* strip = hint; strip != nullptr && strip != this; strip = strip->parentWidget()) {
            QSizePolicy policy = strip->sizePolicy();
            policy.setVerticalPolicy(QSizePolicy::Fixed);
            strip->setSizePolicy(policy);
        }
    }
    bool takesRoom = false;
    for (const QWidget* child : findChildren<QWidget*>()) {
        if (child->parentWidget() != nullptr && qobject_cast<const QAbstractScrollArea*>(child->parentWidget()))
            continue;  // a scroll area's own parts
        if (child->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag) takesRoom = true;
    }
    fixedSize_ = !takesRoom;

    const auto buttons = findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        const int id = ControlId(button);
        StyleSharedButton(button, id);
        if (id == ctl::kHelp) {
            connect(button, &QAbstractButton::clicked, this, [this] {
                if (const int topic = DialogHelpTopic(dialogId_)) Help().ShowTopic(this, topic);
            });
        }
    }
}

void Dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!centred_ && !event->spontaneous()) {
        centred_ = true;
        AssignButtonLetters(this);
        NameControls(this);
        FitHintLine(this);
        // The wider hint line and the names may have raised the minimum: the layout takes it
        // now, so the dialog is sized and centred at the size it shows at.
        if (QLayout* form = layout()) form->activate();
        // The size its form was drawn at, or what its layout needs when that is more; on a
        // screen too small for that (640x480), what the screen's available area holds with
        // the window's frame, as far as its layout allows.
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
        const QMargins frame = WindowFrameMargins(this);
        const QSize fits = HoldFrameInArea(QRect(pos(), size()), frame, area).size().expandedTo(minimumSizeHint());
        if (fixedSize_)
            setFixedSize(fits);
        else if (fits != size())
            resize(fits);
        CenterDialog(this);
        // Centred over its owner, it may still cross an edge of the screen: moved in whole.
        const QPoint held = HoldFrameInArea(QRect(pos(), size()), frame, area).topLeft();
        if (held != pos()) move(held);
    }
}

}  // namespace qm
