/*
 * Shows the demo's coupons and runs a console operation on the chosen one. The operation buttons
 * are made by botao, whose click goes through operacao: the coupon is read afresh from the
 * database, the console is set to its company and point of sale, the step runs, and the list is
 * reread. One TF_eDoc, held in F_eDoc, and one extra connection, adopted for the coupon
 * operations, live as long as the dialog and are released in its destructor. Model 59 coupons take
 * the SAT calls; the others take the NFC-e calls.
 */
#include "PontoDeVendaDemo.h"
#include "EntradasConsole.h"

#include "edoc/U_eDoc.h"
#include "edoc/core/CupomNFCe.h"
#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>
#include <exception>

namespace {

// A fixed name, so one such dialog can exist at a time: cloning under a name already in use
// replaces that connection.
const QString kConexaoCompartilhada = QStringLiteral("pdv-demo");

// Whatever is neither 59 nor 55 counts as NFC-e, so both "65" and the empty text of a coupon
// without a model row give teNFCE.
TTipoEnvioNFCe tipoEnvio(const QString &modelo)
{
    if (modelo == QLatin1String("59"))
        return TeCFE;
    return modelo == QLatin1String("55") ? TeNFE : teNFCE;
}

TFormaEmissao formaNormal()
{
    TFormaEmissao forma;
    forma.codigo = 1;
    forma.descricao = QStringLiteral("Normal");
    return forma;
}

} // namespace

TPontoDeVendaDemo::TPontoDeVendaDemo(const QSqlDatabase &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("F_PontoDeVendaDemo"));
    setWindowTitle(QStringLiteral("Gerenciador e-Doc: %1 (demonstração)").arg(Descricao(EntradaConsole::Cupom).titulo));

    // The point of sale's own connection, which the coupon operations share.
    m_compartilhada = QSqlDatabase::cloneDatabase(m_db, kConexaoCompartilhada);
    // A clone copies the settings but is not open, so it needs its own open().
    if (!m_compartilhada.open())
        throw std::runtime_error(m_compartilhada.lastError().text().toStdString());
    AdotarConexaoPDV(m_compartilhada);
    m_console = TForm::Create<TF_eDoc>();
    F_eDoc = m_console;

    grdCupons = new QTableView(this);
    grdCupons->setObjectName(QStringLiteral("grdCupons"));
    grdCupons->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCupons->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCupons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCupons->verticalHeader()->hide();
    grdCupons->horizontalHeader()->setStretchLastSection(true);
    m_modelo = new QSqlQueryModel(this);
    grdCupons->setModel(m_modelo);

    mmFita = new QTextEdit(this);
    mmFita->setObjectName(QStringLiteral("mmFita"));
    mmFita->setReadOnly(true);

    const auto chave = [](const Cupom &c) { return c.chave; };
    btnEnvia = botao("btnEnvia", QStringLiteral("Envia"), [this](TF_eDoc &e, const Cupom &c) {
        if (tipoEnvio(c.modelo) == TeCFE)
            e.EnviarCFeSAT(c.id, mmFita, formaNormal(), TeCFE);
        else
            e.EnviarNFCe(c.id, mmFita, formaNormal(), tipoEnvio(c.modelo));
    });
    btnConsulta = botao("btnConsulta", QStringLiteral("Consulta"), [this, chave](TF_eDoc &e, const Cupom &c) {
        // For a SAT coupon, Consulta, Resolve and Reenvia all come down to ReenviarCFe; the three
        // differ for the other models alone.
        if (tipoEnvio(c.modelo) == TeCFE)
            e.ReenviarCFe(c.id, mmFita, formaNormal(), usuario(), TeCFE);
        else
            e.ConsultarNFCe(c.id, chave(c), mmFita, tipoEnvio(c.modelo));
    });
    btnResolve = botao("btnResolve", QStringLiteral("Resolve"), [this](TF_eDoc &e, const Cupom &c) {
        if (tipoEnvio(c.modelo) == TeCFE)
            e.ReenviarCFe(c.id, mmFita, formaNormal(), usuario(), TeCFE);
        else
            e.ResolverNFCe(c.id, c.chave, mmFita, tipoEnvio(c.modelo));
    });
    btnReenvia = botao("btnReenvia", QStringLiteral("Reenvia"), [this](TF_eDoc &e, const Cupom &c) {
        if (tipoEnvio(c.modelo) == TeCFE)
            e.ReenviarCFe(c.id, mmFita, formaNormal(), usuario(), TeCFE);
        else
            e.ReenviarNFCe(c.id, mmFita, formaNormal(), usuario(), tipoEnvio(c.modelo), 0);
    });
    // No SAT branch here, nor in the buttons for voiding, printing, preview, e-mail and XML,
    // because habilitarBotoes disables them for model 59.
    btnDescarta = botao("btnDescarta", QStringLiteral("Descarta"), [this](TF_eDoc &e, const Cupom &c) {
        e.DescartarNFCe(c.id, c.chave, mmFita, tipoEnvio(c.modelo));
    });
    btnCancela = botao("btnCancela", QStringLiteral("Cancela"), [this](TF_eDoc &e, const Cupom &c) {
        const std::optional<QString> justificativa = DialogService::Instance().InputBox(
            QStringLiteral("Cancela"), QStringLiteral("Justificativa:"), QStringLiteral("Cancelamento a pedido do cliente"));
        // No value means the box was dismissed: nothing is cancelled, though operacao still
        // rereads the list.
        if (!justificativa)
            return;
        if (tipoEnvio(c.modelo) == TeCFE)
            e.CancelarCFe(c.id, c.chave, *justificativa, mmFita, usuario(), TeCFE);
        else
            e.CancelarNFCe(c.id, c.chave, *justificativa, mmFita, usuario(), tipoEnvio(c.modelo));
    });
    btnInutiliza = botao("btnInutiliza", QStringLiteral("Inutiliza"), [this](TF_eDoc &e, const Cupom &c) {
        const std::optional<QString> motivo = DialogService::Instance().InputBox(
            QStringLiteral("Inutiliza"), QStringLiteral("Motivo da inutilização do número %1:").arg(c.numero),
            QStringLiteral("Numeração pulada pelo caixa"));
        if (!motivo)
            return;
        // The point of sale keeps the voided number; the demo writes the
        // manager's answer on the memo.
        const TRetornoManager r = e.InutilizarNFCe(c.serie, c.numero, c.numero, *motivo, true, tipoEnvio(c.modelo));
        // All five values go in one arg call, which replaces the markers in a single pass; chained
        // calls could replace a %1 that came in with the manager's text.
        mmFita->append(QStringLiteral("Inutilização do número %1 da série %2: %3 %4, protocolo %5")
                           .arg(c.numero, c.serie, r.codigoRetorno, r.descricaoRetorno, r.protocolo));
    });
    btnImprime = botao("btnImprime", QStringLiteral("Imprime"), [this](TF_eDoc &e, const Cupom &c) {
        e.ImprimirNFCe(c.chave, mmFita);
    });
    btnPreview = botao("btnPreview", QStringLiteral("Preview"), [this](TF_eDoc &e, const Cupom &c) {
        e.PreviewNFCe(c.chave, mmFita);
    });
    btnEmail = botao("btnEmail", QStringLiteral("E-mail"), [this](TF_eDoc &e, const Cupom &c) {
        const std::optional<QString> emails =
            DialogService::Instance().InputBox(QStringLiteral("E-mail"), QStringLiteral("Endereços:"), c.email);
        if (emails)
            e.EnviarEmailNFCe(c.id, *emails, c.chave, mmFita, tipoEnvio(c.modelo));
    });
    btnXml = botao("btnXml", QStringLiteral("XML"), [this](TF_eDoc &e, const Cupom &c) {
        e.RecuperarXMLNFCe(c.chave, mmFita, c.id, tipoEnvio(c.modelo));
    });
    // The step ignores the coupon, but operacao still needs a chosen one for the company and point
    // of sale. habilitarBotoes does not touch this button, so with an empty list a click does
    // nothing.
    btnStatus = botao("btnStatus", QStringLiteral("Status"), [this](TF_eDoc &e, const Cupom &) {
        e.ConsultarStatusNFCe(mmFita);
    });
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);

    auto *barra = new QHBoxLayout;
    for (QPushButton *b : {btnEnvia, btnConsulta, btnResolve, btnReenvia, btnDescarta, btnCancela, btnInutiliza,
                           btnImprime, btnPreview, btnEmail, btnXml, btnStatus})
        barra->addWidget(b);
    barra->addStretch();
    barra->addWidget(btnSair);
    auto *divisao = new QSplitter(Qt::Vertical, this);
    divisao->addWidget(grdCupons);
    divisao->addWidget(mmFita);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(divisao);
    resize(1100, 560);
    connect(grdCupons->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { habilitarBotoes(); });
    reler();
}

void TPontoDeVendaDemo::habilitarBotoes()
{
    // cupomEscolhido queries the database, so the model tested here is the stored one, not the
    // list's. With no coupon chosen, both loops below disable their buttons.
    Cupom cupom;
    const bool escolhido = cupomEscolhido(cupom);
    // A SAT receipt is sent, consulted and cancelled through the SAT's
    // manager; the other operations are the NFC-e manager's.
    const bool sat = escolhido && tipoEnvio(cupom.modelo) == TeCFE;
    for (QPushButton *b : {btnEnvia, btnConsulta, btnResolve, btnReenvia, btnCancela})
        b->setEnabled(escolhido);
    for (QPushButton *b : {btnDescarta, btnInutiliza, btnImprime, btnPreview, btnEmail, btnXml})
        b->setEnabled(escolhido && !sat);
}

TPontoDeVendaDemo::~TPontoDeVendaDemo()
{
    // The order matters. The console goes first, while the connection its operations share is
    // still there; then the connection is given up and closed. The member is overwritten with an
    // empty handle because removeDatabase expects no QSqlDatabase object to refer to the
    // connection any more, and the member would do so until after this body.
    F_eDoc = nullptr;
    m_console->Free();
    LiberarConexaoPDV();
    m_compartilhada.close();
    m_compartilhada = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConexaoCompartilhada);
}

QPushButton *TPontoDeVendaDemo::botao(const char *nome, const QString &texto,
                                      const std::function<void(TF_eDoc &, const Cupom &)> &passo)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    // passo is copied into the lambda, as the reference may be gone by the time of the click.
    connect(b, &QPushButton::clicked, this, [this, passo] { operacao(passo); });
    return b;
}

void TPontoDeVendaDemo::reler()
{
    // Taken before setQuery, which resets the grid's current index. The position is kept, not the
    // coupon: with row 4 current and three rows left, qMin(4, 2) selects row 2, the last one.
    const int atual = grdCupons->currentIndex().isValid() ? grdCupons->currentIndex().row() : 0;
    m_modelo->setQuery(SqlDocumentosEntrada(EntradaConsole::Cupom), m_db);
    if (m_modelo->lastError().isValid())
        qWarning("%s", qPrintable(m_modelo->lastError().text()));
    grdCupons->resizeColumnsToContents();
    if (m_modelo->rowCount() > 0)
        grdCupons->selectRow(qMin(atual, m_modelo->rowCount() - 1));
    // Called directly because a model reset emits no currentRowChanged, so an emptied list would
    // otherwise leave the buttons enabled.
    habilitarBotoes();
}

bool TPontoDeVendaDemo::cupomEscolhido(Cupom &cupom) const
{
    const QModelIndex atual = grdCupons->currentIndex();
    if (!atual.isValid())
        return false;
    // The list shows the PDV's description, not its sequencial_pdv, so the full coupon is read by
    // id. The left join keeps a coupon without a model row, with modelo empty.
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("select c.id_cupom, c.codigo_empresa, c.sequencial_pdv, m.codigo,"
                             "       coalesce(c.numero_documento, c.numero_cupom), coalesce(c.serie_nfe, c.serie),"
                             "       c.chave_acesso, c.email"
                             "  from kaldo_pdv.cupom c"
                             "  left join kaldo_pdv.modelo_documento_efd m on m.id_modelo_documento_efd = c.id_modelo_documento_efd"
                             " where c.id_cupom = ?"));
    q.addBindValue(m_modelo->index(atual.row(), 0).data());
    // False covers a failed query and a coupon deleted since the list was read; cupom is then left
    // untouched.
    if (!q.exec() || !q.next())
        return false;
    cupom.id = q.value(0).toDouble();
    cupom.empresa = q.value(1).toInt();
    cupom.pdv = q.value(2).toDouble();
    cupom.modelo = q.value(3).toString();
    cupom.numero = q.value(4).toString();
    cupom.serie = q.value(5).toString();
    cupom.chave = q.value(6).toString();
    cupom.email = q.value(7).toString();
    return true;
}

QString TPontoDeVendaDemo::usuario() const
{
    QSqlQuery q(m_db);
    // Gives the database session's user in upper case, or an empty text if the query fails.
    return q.exec(QStringLiteral("select upper(session_user)")) && q.next() ? q.value(0).toString() : QString();
}

void TPontoDeVendaDemo::operacao(const std::function<void(TF_eDoc &, const Cupom &)> &passo)
{
    Cupom cupom;
    if (!cupomEscolhido(cupom))
        return;
    try {
        // Set before each step, since the coupons listed may belong to different companies and
        // points of sale while the console stays the same.
        m_console->setarParametrosEDocNFCe(cupom.empresa, tcDBE, cupom.pdv, oeGerenciadoreDOC);
        passo(*m_console, cupom);
    } catch (const EAbort &) {
        // The operation said why in its own box and ended silently.
    } catch (const std::exception &e) {
        MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK);
    }
    // Runs after success and caught failure alike, as a step may have changed the coupon before it
    // threw.
    reler();
}
