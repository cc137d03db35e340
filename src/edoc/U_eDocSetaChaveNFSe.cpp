/*
 * Lets the user type the key of a service invoice by hand and writes it to the matching rejected
 * record in a separate database. B_OKClick drives it all: it checks the input, sets up and opens
 * the connection from the settings, runs the update and only then lets the base dialog finish.
 * Database failures leave as an EDatabaseError with a readable message and the driver's text
 * attached. The date written comes from a clock that can be replaced.
 */
#include "edoc/U_eDocSetaChaveNFSe.h"

#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "platform/core/SqlError.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

TF_eDocSetaChaveNFSe *F_eDocSetaChaveNFSe = nullptr;

namespace {

// A static inside the function is built at first use, so the clock can be set or read at any time,
// even during start-up.
std::function<QDate()> &relogio()
{
    static std::function<QDate()> r;
    return r;
}

QDate hoje()
{
    return relogio() ? relogio()() : QDate::currentDate();
}

// Typed in capitals.
class TEditMaiusculas : public QLineEdit
{
public:
    explicit TEditMaiusculas(QWidget *parent) : QLineEdit(parent)
    {
        // textEdited fires for the user's edits but not for setText, so the handler does not call
        // itself, and text set from code keeps its case. The cursor is saved first because setText
        // moves it to the end.
        connect(this, &QLineEdit::textEdited, this, [this](const QString &texto) {
            const int cursor = cursorPosition();
            setText(texto.toUpper());
            setCursorPosition(cursor);
        });
    }
};

// A connection or update failure as a clear message; the driver's own
// text stays for support as the error's technical text.
[[noreturn]] void falhaBanco(const QString &mensagem, const Exception &causa)
{
    // Only an EDatabaseError carries an SQL state and a full text. For another exception, or a
    // blank full text, the plain message is used and the state may be empty.
    const auto *banco = dynamic_cast<const EDatabaseError *>(&causa);
    const QString tecnico = banco && !banco->FullText().trimmed().isEmpty() ? banco->FullText() : causa.Message();
    throw EDatabaseError(mensagem, banco ? banco->SqlState() : QString(), mensagem + QLatin1Char('\n') + tecnico);
}

} // namespace

void DefineRelogioChaveNFSe(std::function<QDate()> r)
{
    // Passing an empty function brings back the system date, as hoje() tests for one.
    relogio() = std::move(r);
}

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(QWidget *owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_eDocSetaChaveNFSe"));
    auto *coluna = new QVBoxLayout(Client());
    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    m_rotuloNFSe = new QLabel(Client());
    m_rotuloChave = new QLabel(Client());
    edNFSe = new QLineEdit(Client());
    edNFSe->setObjectName(QStringLiteral("edNFSe"));
    // Shown, not typed: the number has to be filled in from code, and B_OKClick uses it to find
    // the record.
    edNFSe->setEnabled(false);
    edNFSe->setFocusPolicy(Qt::NoFocus);
    edChave = new TEditMaiusculas(Client());
    edChave->setObjectName(QStringLiteral("edChave"));
    lblObservacao = new QLabel(Client());
    lblObservacao->setObjectName(QStringLiteral("lblObservacao"));
    lblObservacao->setWordWrap(true);
    lblObservacao->setStyleSheet(QStringLiteral("color: red"));
    grade->addWidget(m_rotuloNFSe, 0, 0);
    grade->addWidget(edNFSe, 0, 1);
    grade->addWidget(m_rotuloChave, 1, 0);
    grade->addWidget(edChave, 1, 1);
    coluna->addWidget(lblObservacao);
    // The labels get their texts only there, so the constructor and a language change share one
    // place.
    retranslate();
}

void TF_eDocSetaChaveNFSe::retranslate()
{
    SetCaption(tr("Informe Chave NFSe"));
    m_rotuloNFSe->setText(tr("NFSe"));
    m_rotuloChave->setText(tr("Informe Chave Consultada na Prefeitura"));
    lblObservacao->setText(tr("É necessário informar manualmente a chave da nota consultada na prefeitura. Porque por "
                              "algum motivo a prefeitura não retornou essa chave da nota que é composta por 8 letras "
                              "separadas por um hifen, por exemplo: ABCD-XYZW"));
}

void TF_eDocSetaChaveNFSe::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TFilter::changeEvent(event);
}

void TF_eDocSetaChaveNFSe::configurarBanco()
{
    // An open connection is kept as it is, so changed settings take effect only once it has been
    // closed.
    if (Database1.Connected())
        return;
    Database1.DriverName = Settings::Value(QStringLiteral("EdocNFSeDriver")).value_or(QStringLiteral("QODBC"));
    const QString banco = Settings::Value(QStringLiteral("EdocNFSeBanco")).value_or(QStringLiteral("EdocNFSe"));
    Database1.Params.clear();
    // The configured name goes in as the server name for QPSQL and as the database name for other
    // drivers, the default QODBC included.
    Database1.SetParamValue(Database1.DriverName == QLatin1String("QPSQL") ? QStringLiteral("SERVER NAME")
                                                                          : QStringLiteral("DATABASE NAME"),
                            banco);
    Database1.SetParamValue(QStringLiteral("USER NAME"), Settings::Value(QStringLiteral("EdocNFSeUsuario")).value_or(QString()));
    Database1.SetParamValue(QStringLiteral("PASSWORD"), Settings::Value(QStringLiteral("EdocNFSeSenha")).value_or(QString()));
    Database1.SetParamValue(QStringLiteral("CONNECT OPTIONS"),
                            Settings::Value(QStringLiteral("EdocNFSeOpcoes")).value_or(QString()));
}

void TF_eDocSetaChaveNFSe::B_OKClick()
{
    const QString chave = edChave->text();
    const QString nrps = edNFSe->text();
    if (chave.trimmed().isEmpty() || nrps.isEmpty()) {
        MessageDlg(tr("Informe a chave!"), TMsgDlgType::mtInformation, mbOK);
        // Abort leaves the method by exception, so neither the update nor the base OK handling
        // runs.
        Abort();
    }
    // The hyphen counts: ABCD-XYZW has 9 characters, ABCDXYZW passes with 8 and ABCD-XY stops here
    // with 7.
    if (chave.size() < 8) {
        MessageDlg(tr("A chave informada tem menos de 8 letras! A chave da nota é composta por 8 letras separadas "
                      "por um hifen, por exemplo: ABCD-XYZW"),
                   TMsgDlgType::mtInformation, mbOK);
        Abort();
    }
    try {
        configurarBanco();
        Database1.Open();
    } catch (const Exception &e) {
        falhaBanco(tr("Não foi possível conectar ao banco de dados do Manager eDoc para gravar a chave. Verifique as "
                      "configurações EdocNFSe da instalação."),
                   e);
    }
    // Read once so that the protocol text and dtautorizacao carry the same day.
    const QDate data = hoje();
    QSqlQuery q(Database1.Connection());
    // The marks are positional, so the addBindValue calls must keep this order. nrps is bound
    // twice: as the new nnota and as the search value.
    q.prepare(QStringLiteral("update \"TspdNFSe\" set nprotocolo = ?, dtautorizacao = ?, nnota = ?, codverificacao = ?,"
                             " situacao = 'ENVIADA' where nrps = ? and situacao = 'REJEITADA'"));
    // Key ABCD-XYZW on 5 March 2030 gives ABCD-XYZW_05/03/2030 00:00:00_1_2705101.
    const QString protocolo =
        chave + QLatin1Char('_') + data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00_1_2705101");
    q.addBindValue(protocolo);
    q.addBindValue(data);
    q.addBindValue(nrps);
    // An empty text, not a null one.
    q.addBindValue(QString(QLatin1String("")));
    q.addBindValue(nrps);
    if (!q.exec()) {
        try {
            // Raised and caught at once to turn the driver's error into an exception that
            // falhaBanco can take apart.
            RaiseDatabaseError(q.lastError());
        } catch (const Exception &e) {
            falhaBanco(tr("Não foi possível gravar a chave no banco de dados do Manager eDoc."), e);
        }
    }
    MessageDlg(tr("Ok, chave aplicada!"), TMsgDlgType::mtInformation, mbOK);
    // Comes last, so an error above keeps the dialog from being accepted.
    TFilter::B_OKClick();
}
