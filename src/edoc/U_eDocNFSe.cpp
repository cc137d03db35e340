// The NFS-e tab of the console: its ticked list of service notes, the
// entry method, the selection, the fixed status panel, the send, resolve,
// discard and e-mail. The RPS block, the consults and the answers are
// edoc/core's (TEnvioNFSe); these methods hand it the company's city, CNPJ
// and printer, show the manual key dialog and keep the checks and boxes.
#include "edoc/U_eDoc.h"
#include "edoc/ConsoleCampos.h"
#include "edoc/SelecaoGrade.h"
#include "edoc/U_eDocSetaChaveNFSe.h"
#include "edoc/core/NFSeEnvio.h"
#include "edoc/core/SelecaoEdoc.h"
#include "edoc/core/SeguimentosNFe.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DialogService.h"
#include "platform/TitulosColunas.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/TDataSource.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>
#include <memory>

using ConsoleCampos::aviso;
using ConsoleCampos::inteiroDe;
using ConsoleCampos::textoDe;

namespace {

// Lists service notes in a ticked grid and takes the chosen ones through sending, resolving and
// e-mail. gerenciarNFSe opens this query and prepares the form, selecionarNFSe turns the ticks
// into Q_NFeSelecionada, and the facade methods hand such a selection to the console's TEnvioNFSe,
// refreshed by envioNFSePreparado at each use. The query takes its note ids from
// kaldo.clausula_in, so the rows of that key must be written before it opens. Its sel column
// starts at 1 for situations P and D and at 0 for the rest.
const char *const kSqlNFSe = R"(/*PRG# 9036*/
select coalesce(m.codigo, mc.codigo) modelo, n.especie, n.serie, n.numero_documento,
       left(kaldo_nfe.descricao_situacao(n.situacao), 100) situacao_nota,
       left(kaldo_nfe.descricao_forma_emissao(n.forma_emissao), 100) modo,
       n.categoria, n.id_entidade_dest, e.codigo_entidade codigo_entidade_dest, e.nome nome_dest,
       n.data_emissao, n.data_saida data_saida_entrada, n.valor_total, n.usuario_criacao, n.data_criacao,
       n.id_nota_fiscal, n.chave_acesso, n.situacao, n.codigo_empresa, n.tipo_documento, n.forma_emissao,
       ns.sequencial_nota_saida, tr.sequencial_titulo_receber, cast('' as text) linha_digitavel,
       case when n.situacao in ('P', 'D') then 1 else 0 end sel
  from kaldo_mat.nota_saida ns
  join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = ns.id_nota_fiscal
  left join kaldo_ven.entidade e on e.id_entidade = n.id_entidade_dest
  left join kaldo_fis.modelo_documento_efd m on m.id_modelo_documento_efd = n.id_modelo_documento_efd
  left join kaldo_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = n.categoria
  left join kaldo_fis.modelo_documento_efd mc on mc.id_modelo_documento_efd = cp.id_modelo_documento_efd
  left join lateral (select max(r.sequencial_titulo_receber) sequencial_titulo_receber
                       from kaldo_fin.relacionamento_titulo_receber r
                      where r.sequencial_nota_saida = ns.sequencial_nota_saida) tr on true
 where n.id_nota_fiscal in (select k.numero from kaldo.clausula_in k where k.chave = cast(:chave as integer))
 order by n.especie, n.serie, n.numero_documento, n.id_nota_fiscal)";

// The service-note road of one open console, released with it.
std::map<const TF_eDoc *, std::unique_ptr<TEnvioNFSe>> &envios()
{
    static std::map<const TF_eDoc *, std::unique_ptr<TEnvioNFSe>> map;
    return map;
}

// QT_TRANSLATE_NOOP only marks the titles; they are translated when retranslateNFSe applies them.
// Its "TF_eDoc" context must match the one passed there, or the translations are not found.
const TituloColuna kTitulosNFSe[] = {
    {"MODELO", QT_TRANSLATE_NOOP("TF_eDoc", "Mod.")},
    {"ESPECIE", QT_TRANSLATE_NOOP("TF_eDoc", "Esp.")},
    {"SERIE", QT_TRANSLATE_NOOP("TF_eDoc", "Série")},
    {"NUMERO_DOCUMENTO", QT_TRANSLATE_NOOP("TF_eDoc", "Documento")},
    {"ID_NOTA_FISCAL", QT_TRANSLATE_NOOP("TF_eDoc", "Chave")},
    {"SITUACAO_NOTA", QT_TRANSLATE_NOOP("TF_eDoc", "Situação")},
    {"MODO", QT_TRANSLATE_NOOP("TF_eDoc", "Modo")},
    {"NOME_DEST", QT_TRANSLATE_NOOP("TF_eDoc", "Razão Social")},
    {"DATA_EMISSAO", QT_TRANSLATE_NOOP("TF_eDoc", "Emissão")},
    {"VALOR_TOTAL", QT_TRANSLATE_NOOP("TF_eDoc", "Valor Total")},
};

QString textoCampo(TDataSet &q, const char *campo)
{
    return q.FieldByName(QLatin1String(campo)).AsString();
}

} // namespace

// ---------------------------------------------------------------------------
// Components and entry
// ---------------------------------------------------------------------------

void TF_eDoc::criarComponentesNFSe()
{
    DS_NFSe = new TDataSource(this);
    DS_NFSe->setObjectName(QStringLiteral("DS_NFSe"));
    DS_NFSe->SetDataSet(&Q_NFSe);
    auto *layout = new QVBoxLayout(TabSheetNFSe);
    cxGridNFSeDBTb = new TcxGridDBTableView(TabSheetNFSe);
    cxGridNFSeDBTb->setObjectName(QStringLiteral("cxGridNFSeDBTb"));
    layout->addWidget(cxGridNFSeDBTb, 1);
    SelecaoGrade::MontarGrade(cxGridNFSeDBTb, DS_NFSe, QStringLiteral("cxGridNFSeDBTb"),
                              {{"SEL", true}, {"MODELO", true}, {"ESPECIE", true}, {"SERIE", true},
                               {"NUMERO_DOCUMENTO", true}, {"ID_NOTA_FISCAL", true}, {"SITUACAO_NOTA", true},
                               {"MODO", true}, {"NOME_DEST", true}, {"DATA_EMISSAO", true}, {"VALOR_TOTAL", true}});
    Q_NFSe.SQL.SetText(QString::fromUtf8(kSqlNFSe));
    // Edits stay in memory instead of being written back, which matters for a column such as sel
    // that the SELECT computes and no table holds.
    Q_NFSe.CachedUpdates = true;
    // Hooked to the opening because the display format belongs to the field and must be set again
    // each time the query is reopened.
    Q_NFSe.AfterOpen = [this](TDataSet &) { Q_NFSeAfterOpen(); };
    retranslateNFSe();
}

void TF_eDoc::retranslateNFSe()
{
    // Leaves quietly while the grid does not exist yet; criarComponentesNFSe calls this method
    // again once it does.
    if (!cxGridNFSeDBTb)
        return;
    TitulaColunas(*cxGridNFSeDBTb, kTitulosNFSe, "TF_eDoc");
}

void TF_eDoc::Q_NFSeAfterOpen()
{
    // FindField gives null when the column is absent, so the format is simply skipped. With it,
    // 1234.5 shows a thousands separator and two decimals.
    if (TField *valor = Q_NFSe.FindField(QStringLiteral("VALOR_TOTAL")))
        valor->DisplayFormat = QStringLiteral("#,0.00");
}

// The argument is bound to :chave, which the SQL compares with clausula_in.chave. It therefore
// names a prepared list of ids, not a single note, and the caller must have filled that list.
void TF_eDoc::gerenciarNFSe(int id_nota_fiscal)
{
    {
        // Hiding tabs can change the current page, and each change would signal as if the operator
        // had switched. The block ends with this scope, before any data is loaded.
        const QSignalBlocker semTroca(PageControl1);
        SetTabVisible(TabSheetNFSe, true);
        for (QWidget *outra : {TabSheetMDFe, TabSheetOrdemCompra, TabSheetRomaneio, TabSheetNFe, TabSheetCTe,
                               TabSheetViagem, TabSheetDFe})
            SetTabVisible(outra, false);
        SetActivePage(TabSheetNFSe);
    }
    btnComprovante->hide();
    Q_NFSe.Close();
    Q_NFSe.ParamByName(QStringLiteral("chave")).SetAsInteger(id_nota_fiscal);
    Q_NFSe.Open();
    Panel4->show();
    // Ends before ShowModal, so an empty list gives a notice and no modal window.
    if (Q_NFSe.IsEmpty()) {
        aviso(tr("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
        return;
    }
    configurarManager();
    VerificaVencimentoCertificado(QStringLiteral("nfse"));
    carregarMotivosContingencia(textoDe(Q_Parametros, "edoc_motivos_contingencia"));
    {
        // Service notes know the Normal mode only.
        const QSignalBlocker semEvento(comboModo);
        comboModo->clear();
        comboModo->addItem(QStringLiteral("Normal"));
    }
    Q_ParametrosVendas.Close();
    // The company comes from the row the query opens on, the first in the SQL's order, and its
    // parameters decide the layout for the whole list.
    Q_ParametrosVendas.ParamByName(QStringLiteral("codigo_empresa"))
        .SetAsFloat(Q_NFSe.FieldByName(QStringLiteral("codigo_empresa")).AsFloat());
    Q_ParametrosVendas.Open();
    if (inteiroDe(Q_ParametrosVendas, "utiliza_nfe") != 1) {
        // The window gives up the height of the hidden panel: a size hint of 50 makes it 607 - 50
        // = 557 high, against 600 in the other branch.
        const int alturaPainel = Panel1->sizeHint().height();
        Panel1->hide();
        Pnl_Impressao->show();
        resize(width(), 607 - alturaPainel);
        btnFormulario->setEnabled(false);
    } else {
        Panel1->show();
        Pnl_Impressao->hide();
        resize(width(), 600);
    }
    // The modal loop runs on the global F_eDoc. When that is null, the method ends with the tab
    // loaded and no window opened.
    if (F_eDoc)
        F_eDoc->ShowModal();
}

TQuery &TF_eDoc::selecionarNFSe()
{
    // Ids left from an earlier selection would otherwise be processed again. When Q_NFSe is closed
    // the list stays empty.
    LimpaClausulaIn(1);
    if (Q_NFSe.Active()) {
        for (const QVariant &id : SelecaoGrade::IdsMarcados(Q_NFSe, *cxGridNFSeDBTb, QStringLiteral("ID_NOTA_FISCAL")))
            InsereClausulaIn(1, id.toLongLong());
    }
    // An open query would keep its old rows, so it is reopened after the ids are in place. The
    // reference returned is to the form's own query: the next call changes the rows under whoever
    // still holds it.
    Q_NFeSelecionada.Close();
    Q_NFeSelecionada.Open();
    return Q_NFeSelecionada;
}

QStringList TF_eDoc::nfseMarcadasForaDaLinha()
{
    QStringList numeros;
    if (!Q_NFSe.Active() || Q_NFSe.IsEmpty())
        return numeros;
    const TField &id = Q_NFSe.FieldByName(QStringLiteral("ID_NOTA_FISCAL"));
    const qlonglong atual = id.AsLargeInt();
    const int colNumero = Q_NFSe.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).Index();
    // The index finds a note's row by its id, so its number is read without moving the cursor.
    // Moving it would change the very row the ticks are compared with.
    const IndiceIdLinha indice(Q_NFSe, id.Index());
    for (const QVariant &marcado :
         SelecaoGrade::IdsMarcados(Q_NFSe, *cxGridNFSeDBTb, QStringLiteral("ID_NOTA_FISCAL"))) {
        // With notes 10 and 11 ticked and the cursor on 10, only the document number of 11 is
        // returned. An unticked current row adds nothing either.
        if (IndiceIdLinha::chave(marcado) != atual)
            numeros << QString::number(Q_NFSe.ValueAt(indice.linha(marcado), colNumero).toLongLong());
    }
    return numeros;
}

void TF_eDoc::exigirLinhaAtualNFSe()
{
    // The tab's one-document operations act on the current row; ticks on
    // other notes would have the clerk believe they act on those.
    const QStringList outras = nfseMarcadasForaDaLinha();
    if (outras.isEmpty())
        return;
    aviso(tr("Atenção! Esta operação age somente sobre a NFSe da linha atual (%1), e há outra(s) NFSe(s) marcada(s) "
             "(%2)! Para prosseguir, deixe marcada somente a NFSe da linha atual ou desmarque todas.")
              .arg(ConsoleCampos::inteiro(Q_NFSe, "NUMERO_DOCUMENTO"), outras.join(QStringLiteral(", "))));
    // The notice has been shown, so the abort only has to stop the caller's remaining steps.
    // Handlers for EAbort in this console pass it on without a second message.
    Abort();
}

void TF_eDoc::configurarStatusNFSe()
{
    // The button's enabled state doubles as the "already fixed" mark: the first call disables it,
    // and later calls return here until something enables it again.
    if (!btnAtualizaStatus->isEnabled())
        return;
    btnAtualizaStatus->setEnabled(false);
    exibirFalhaComunicacao(false, QString());
    lblAmbiente->setText(tr("Produção"));
    {
        // Filling and selecting must not look like the operator choosing a mode.
        const QSignalBlocker semEvento(comboModo);
        if (comboModo->count() == 0)
            comboModo->addItem(QStringLiteral("Normal"));
        comboModo->setCurrentIndex(0);
    }
    comboModo->setEnabled(false);
    GroupBoxMotivoContingencia->hide();
    lblSefaz->setText(QStringLiteral("-"));
    lblScan->setText(QStringLiteral("-"));
    TimerAtualizaStatus->stop();
}

// ---------------------------------------------------------------------------
// The road
// ---------------------------------------------------------------------------

TEnvioNFSe &TF_eDoc::envioNFSe()
{
    auto &map = envios();
    auto it = map.find(this);
    if (it != map.end())
        return *it->second;
    TF_eDoc *console = this;
    auto envio = std::make_unique<TEnvioNFSe>(
        IdHTTP1,
        [console](const QString &texto, const QColor &cor) {
            console->exibirLog(texto, TColor(cor.red() | (cor.green() << 8) | (cor.blue() << 16)));
        },
        envioNFe());
    // Removes the entry with its console, so another console created at the same address starts
    // with an engine of its own.
    QObject::connect(this, &QObject::destroyed, [console] { envios().erase(console); });
    return *map.emplace(this, std::move(envio)).first->second;
}

TEnvioNFSe &TF_eDoc::envioNFSePreparado()
{
    TF_eDoc *console = this;
    // The engine outlives single operations while the company's data may be reloaded between them,
    // so city, CNPJ, printer and callbacks are set again at each use. Operations should start from
    // this method rather than from envioNFSe().
    TEnvioNFSe &envio = envioNFSe();
    envio.parametros.cidade = textoDe(Q_Parametros, "cidade");
    envio.parametros.cnpj = textoDe(Q_Parametros, "cnpj");
    envio.parametros.impressora = parametrosTX2NFe().impressora;
    envio.atualizarNumeracaoNFe = [console](TDataSet &selecao) { console->atualizarNumeracaoNFe(selecao); };
    envio.informarChave = [console](const QString &nrps) { console->informarChaveNFSe(nrps); };
    envio.marcarSelecao = [console](TDataSet &selecao) {
        // The engine hands over a TDataSet but marking needs a TQuery; any other kind of data set
        // is passed over without marking.
        if (auto *q = dynamic_cast<TQuery *>(&selecao))
            console->marcarSelecaoNFe(*q);
    };
    return envio;
}

void TF_eDoc::informarChaveNFSe(const QString &nrps)
{
    // When a handler is set it replaces the dialog altogether, and the form is never created.
    if (OnInformarChaveNFSe) {
        OnInformarChaveNFSe(nrps);
        return;
    }
    F_eDocSetaChaveNFSe = TForm::Create<TF_eDocSetaChaveNFSe>(this);
    try {
        F_eDocSetaChaveNFSe->edNFSe->setText(nrps);
        F_eDocSetaChaveNFSe->ShowModal();
    } catch (...) {
        // The form is freed and the global cleared on this path as well as on the normal one, so
        // the pointer never outlives the dialog.
        F_eDocSetaChaveNFSe->Free();
        F_eDocSetaChaveNFSe = nullptr;
        throw;
    }
    F_eDocSetaChaveNFSe->Free();
    F_eDocSetaChaveNFSe = nullptr;
}

void TF_eDoc::gerarNFSe(TNFe &rNFe)
{
    envioNFSePreparado().gerarNFSe(rNFe);
}

TRetornoManager TF_eDoc::lerRetornoNFSe(const QString &linha)
{
    // The leading :: picks the free function. Without it the name would resolve to this
    // one-argument member and the call would not compile.
    return ::lerRetornoNFSe(linha, delimitador);
}

void TF_eDoc::aplicarRetornoNFSe(const TRetornoManager &retorno)
{
    envioNFSePreparado().aplicarRetornoNFSe(retorno);
}

// ---------------------------------------------------------------------------
// Send and resolve
// ---------------------------------------------------------------------------

void TF_eDoc::enviarNFSeFacade(TQuery &selecao)
{
    // A refused selection leaves before the log is cleared, so the previous run's messages stay on
    // screen.
    if (!verificaSelecaoNFe(QStringLiteral("E")))
        return;
    try {
        if (!selecao.IsEmpty())
            configurarStatusNFSe();
        limparLog();
        enviarLoteNFSe(selecao);
        exibirLog(QString(), clBlack);
        // Reached only when the batch returns normally: an exception from the send skips both the
        // bill step and the marking. Single refusals that the batch handles itself do not stop it.
        SeguimentosNFe::Instance().gerenciarBoletosNotas(*this, selecao, 0);
        marcarSelecaoNFe(selecao);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // The error ends as a red line in the log, so the caller sees a normal return and cannot
        // tell from it that the batch failed.
        exibirLog(MessageOf(e), clRed);
    }
}

void TF_eDoc::enviarLoteNFSe(TQuery &selecao)
{
    envioNFSePreparado().enviarLoteNFSe(selecao);
}

void TF_eDoc::resolverNFSeFacade(TQuery &selecao)
{
    if (!verificaSelecaoNFe(QStringLiteral("R")))
        return;
    try {
        if (!selecao.IsEmpty())
            configurarStatusNFSe();
        limparLog();
        // Follows the course of enviarNFSeFacade, without the bill step.
        resolverLoteNFSe(selecao);
        exibirLog(QString(), clBlack);
        marcarSelecaoNFe(selecao);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        exibirLog(MessageOf(e), clRed);
    }
}

void TF_eDoc::resolverLoteNFSe(TQuery &selecao)
{
    envioNFSePreparado().resolverLoteNFSe(selecao);
}

QString TF_eDoc::buscarHandleNFSe(double id)
{
    // The id arrives as a double, which holds whole numbers exactly up to 2^53; the cast drops any
    // fraction.
    return envioNFSePreparado().buscarHandleNFSe(qlonglong(id));
}

void TF_eDoc::descartarNFSe(double id)
{
    envioNFSePreparado().descartarNFSe(qlonglong(id));
}

// ---------------------------------------------------------------------------
// E-mail
// ---------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoReenviarEmailNFSe(TQuery &query)
{
    ConsoleCampos::exigirAutorizadasOuCanceladas(
        query, tr("Para a(s) NFSe(s) "),
        tr(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de NFSes Autorizadas ou "
           "Canceladas! "),
        tr("Atenção! Selecione uma NFS-e para prosseguir! "));
}

void TF_eDoc::gerenciaReenvioemailsNFSe(TQuery &query)
{
    // Comes before the question, so an exception from the check leaves the log untouched and no
    // mail sent.
    verificaSelecaoReenviarEmailNFSe(query);
    if (ConsoleCampos::confirmaComDocumentos(tr("Deseja reenviar o email da NFS-e?"), tr("NFSe(s)"), query,
                                             "NUMERO_DOCUMENTO")) {
        limparLog();
        // Lives until the end of this block, so it is already gone when habilitaControles runs
        // below. That call is also made when the operator declines.
        ToolbarDesabilitada toolbar(*this);
        // enviarEmailNFSe logs ordinary failures itself, so one note that fails does not keep the
        // next from being mailed. Only an abort ends the loop early.
        for (query.First(); !query.Eof(); query.Next())
            enviarEmailNFSe(textoCampo(query, "CHAVE_ACESSO"), query.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat(),
                            query.FieldByName(QStringLiteral("ID_ENTIDADE_DEST")).AsFloat(),
                            ConsoleCampos::inteiro(query, "NUMERO_DOCUMENTO"), textoCampo(query, "NOME_DEST"));
    }
    habilitaControles(true, false);
}

// The same loop without the situation check, the question or the clearing of the log: the caller
// answers for the selection, and the new lines follow those already shown.
void TF_eDoc::gerenciaEnvioemailsNFSe(TQuery &query)
{
    ToolbarDesabilitada toolbar(*this);
    for (query.First(); !query.Eof(); query.Next())
        enviarEmailNFSe(textoCampo(query, "CHAVE_ACESSO"), query.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat(),
                        query.FieldByName(QStringLiteral("ID_ENTIDADE_DEST")).AsFloat(),
                        ConsoleCampos::inteiro(query, "NUMERO_DOCUMENTO"), textoCampo(query, "NOME_DEST"));
}

// The access key is accepted but left unnamed, because the request identifies the note by the
// handle looked up from its id. The entity decides the addresses, and each address row gets a
// request of its own.
void TF_eDoc::enviarEmailNFSe(const QString &, double id, double entidade, const QString &numero, const QString &nome)
{
    const QString assunto = tr("Envio de Nota de Serviço Eletronica - ") + numero;
    const QString corpo = tr("Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: ") + numero;
    try {
        exibirLog(tr("Configurando envio de email..."), clBlack);
        exibirLog(tr("Carregando parâmetros..."), clBlack);
        Q_email.Close();
        Q_email.ParamByName(QStringLiteral("id_entidade")).SetAsFloat(entidade);
        Q_email.Open();
        // A missing address is not raised as an error: it leaves a red line and a normal return,
        // and the caller goes on to the next note.
        if (Q_email.IsEmpty()) {
            exibirLog(tr("Não existe email cadastrado para destinatário: ") + nome + tr(", nota :") + numero, clRed);
            return;
        }
        TEnvioNFSe &envio = envioNFSePreparado();
        for (Q_email.First(); !Q_email.Eof(); Q_email.Next()) {
            // The copies are empty and stay out of the list.
            const ManagerFields campos{{QStringLiteral("EmailTomador"), textoCampo(Q_email, "EMAIL")},
                                       {QStringLiteral("Handle"), envio.buscarHandleNFSe(qlonglong(id))},
                                       {QStringLiteral("CNPJ"), envio.parametros.cnpj},
                                       {QStringLiteral("NomeCidade"), envio.parametros.cidade},
                                       {QStringLiteral("Assunto"), assunto},
                                       {QStringLiteral("Texto"), corpo}};
            exibirLog(tr("Enviando email..."), clBlack);
            const QString retorno = managerPostListaCodificada(QStringLiteral("/ManagerAPIWeb/nfse/email"), campos);
            exibirLog(tr("Recuperando retorno..."), clBlack);
            // Must come before the green line, so a refused mail is not reported as sent. An
            // exception here also drops the note's remaining addresses.
            validaException(retorno);
            exibirLog(retorno + tr("! Nota: ") + numero + tr(" ! Destinatário :") + nome, clGreen);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        habilitaControles(true, false);
        exibirLog(MessageOf(e), clRed);
    }
}
