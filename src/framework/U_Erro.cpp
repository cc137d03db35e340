/*
 * Shows an exception in a borderless modal window and keeps a second, technical text of it for the
 * clipboard. Translate is the way in: it diverts accounting failures, otherwise fills the memo and
 * sMensagemTecnica and runs the window modally. The copy action later joins those two, so both
 * describe the error shown last. The button and the menu's close action end in the same handler,
 * which closes the window with mrOk.
 */
#include "framework/U_Erro.h"
#include "platform/core/ExceptionText.h"

#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"
#include "framework/core/U_RotinasBD.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TF_Erro *F_Erro = nullptr;

namespace {

// What support needs: the driver's complete text (detail, hint, context)
// when the database reported the error, else the message itself.
QString technicalTextOf(const std::exception &e, const QString &message)
{
    // The cast gives null for an exception of another type, and a database error whose full text
    // is blank also falls through to the plain message.
    if (const auto *db = dynamic_cast<const EDatabaseError *>(&e); db && !db->FullText().trimmed().isEmpty())
        return db->FullText().trimmed();
    return message;
}

QPixmap sideBand(int height)
{
    QPixmap band(6, height);
    QPainter painter(&band);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, QColor(0xB0, 0x1E, 0x1E));
    gradient.setColorAt(1, QColor(0xE0, 0x7A, 0x3C));
    painter.fillRect(band.rect(), gradient);
    return band;
}

} // namespace

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    // Borderless, so a thin line keeps it apart from the window behind.
    setStyleSheet(QStringLiteral("TF_Erro { border: 1px solid palette(mid); }"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(sideBand(160));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // Enter belongs to the menu's "Fechar", as in the suite; the button only clicks.
    SpeedButton1->setAutoDefault(false);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Both actions start without text; retranslate fills them at the end of the constructor and
    // again on a language change.
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Return is the main key and Enter the one on the numeric keypad; both are listed so that
    // either closes the window.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    connect(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    // The window carries the menu's actions too, so their shortcuts work
    // while the menu is closed.
    addAction(Copiarinformaestcnicas1);
    addAction(Fechar1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    const auto popup = [this](const QPoint &) { PopupMenu1->popup(QCursor::pos()); };
    // The memo needs its own connection, because with the custom policy it emits its own signal
    // for a right click instead of passing the click to the window.
    connect(this, &QWidget::customContextMenuRequested, this, popup);
    connect(Memo1, &QWidget::customContextMenuRequested, this, popup);

    auto *text = new QVBoxLayout;
    text->addWidget(Memo1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton1);
    text->addLayout(buttons);
    auto *body = new QHBoxLayout(this);
    body->addWidget(Image2);
    body->addWidget(Image1);
    body->addLayout(text, 1);
    resize(460, 180);
    retranslate();
}

// Made at load, before the host names a language: it follows the language
// through LanguageChange.
void TF_Erro::retranslate()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

// The base class still gets the event after the texts are renewed, so its own handling of changes
// is kept.
void TF_Erro::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void TF_Erro::Translate(const std::exception &e)
{
    const QString message = MessageOf(e);
    // A failed on-line accounting posting is not shown as text: its
    // inconsistencies are recorded, listed and cleared instead.
    if (message.contains(QLatin1String("CTB_ONLINE"))) {
        // The match is case-sensitive and may sit anywhere in the message. Returning here leaves
        // the memo and the technical text of the previous error untouched.
        ProcessaInconsistenciaContabil();
        return;
    }
    // The technical text is taken from the exception itself, before the message is translated for
    // the memo, so the copy keeps the wording that the user's text may lose.
    sMensagemTecnica = technicalTextOf(e, message);
    Memo1->setPlainText(MensagemErroTraduzida(message));
    // Centres the window by its own middle: at 460 by 180 that is (229, 89), so on a free area of
    // 1920 by 1080 starting at 0,0 it moves to (730, 450).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The same window serves one error after another, so the mrOk left by the last closing is
    // cleared before it runs again.
    SetModalResult(*this, mrNone);
    DialogService::Instance().ExecModal(*this);
}

void TF_Erro::SpeedButton1Click()
{
    SetModalResult(*this, mrOk);
    done(mrOk);
}

// Reads the memo rather than a stored copy, so the first part is exactly what the user sees. The
// parts are joined by line feeds, with an empty line between the shown message and the technical
// heading.
QString TF_Erro::InformacoesTecnicas() const
{
    return QStringList{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                       QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica}
        .join(QLatin1Char('\n'));
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QGuiApplication::clipboard()->setText(InformacoesTecnicas());
}
