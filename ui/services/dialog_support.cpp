#include "ui/services/dialog_support.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QVariant>

#include "resources/strings.h"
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

void ShowHintFor(QWidget* focused) {
    if (!focused) return;
    QWidget* window = focused->window();
    if (!window || window == focused) return;
    const int id = ControlId(NumberedAncestor(focused));
    HintMemory& memory = Memory();
    if (memory.window == window && memory.id == id) return;
    memory.window = window;
    memory.id = id;
    if (QLabel* line = HintLine(window)) line->setText(HintText(id));
}

// F1 inside one of the program's dialogs opens its topic; the key goes on as usual.
class F1Filter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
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
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { ShowHintFor(now); });
    qApp->installEventFilter(new F1Filter(qApp));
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
        if (widget->accessibleDescription().isEmpty() && !hint.isEmpty()) widget->setAccessibleDescription(hint);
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
}

void StyleSharedButton(QAbstractButton* button, int id) {
    // The desktop theme's icon where it has one, else the style's own.
    constexpr auto kNone = QStyle::SP_CustomBase;
    struct Shared {
        int id;
        const char* text;
        const char* theme;
        QStyle::StandardPixmap fallback;
    };
    static constexpr Shared kShared[] = {
        {ctl::kOk, "OK", "dialog-ok", QStyle::SP_DialogOkButton},
        {ctl::kCancel, "Cancel", "dialog-cancel", QStyle::SP_DialogCancelButton},
        {ctl::kPrint, "&Print...", "document-print", kNone},
        {ctl::kBrowse, "&Browse...", "document-open", QStyle::SP_DirOpenIcon},
        {ctl::kSave, "&Save", "document-save", QStyle::SP_DialogSaveButton},
        {ctl::kUpdate, "&Update", "dialog-ok-apply", QStyle::SP_DialogApplyButton},
        {ctl::kCalculate, "&Calculate", "accessories-calculator", kNone},
        {ctl::kAllDone, "&All done", "dialog-ok", QStyle::SP_DialogOkButton},
        {ctl::kRanges, "&Ranges...", "view-list-details", QStyle::SP_FileDialogListView},
        {ctl::kMoreInfo, "&More...", "help-about", QStyle::SP_MessageBoxInformation},
        {ctl::kMoreDetails, "More &details...", "document-properties", QStyle::SP_FileDialogInfoView},
        {ctl::kReload, "&Reload", "view-refresh", QStyle::SP_BrowserReload},
        {ctl::kHelp, "&Help", "help-contents", QStyle::SP_DialogHelpButton},
    };
    for (const Shared& shared : kShared) {
        if (shared.id != id) continue;
        button->setText(QString::fromLatin1(shared.text));
        QIcon icon = QIcon::fromTheme(QString::fromLatin1(shared.theme));
        if (icon.isNull() && shared.fallback != kNone)
            icon = button->style()->standardIcon(shared.fallback, nullptr, button);
        button->setIcon(icon);
        return;
    }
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
        NameControls(this);
        // The size its form was drawn at, or what its layout needs when that is more.
        if (fixedSize_) setFixedSize(size().expandedTo(minimumSizeHint()));
        CenterDialog(this);
    }
}

}  // namespace qm
