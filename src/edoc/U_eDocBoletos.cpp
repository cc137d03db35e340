// Bank slips of the sent invoices: the way by the remittance kind of the
// titles' account ("SM" or empty: the slip window; "PM", "PA": the
// registration service), the homologation check of the slip settings, and
// the queries of the registration with their hand-overs under
// KALDO.CLAUSULA_IN (keys 7, 9, 10, 12, 13).
#include "edoc/U_eDoc.h"

#include "edoc/core/BoletosEdoc.h"
#include "edoc/core/JanelaBoletoEdoc.h"
#include "edoc/core/PlugBoletoEdoc.h"
#include "edoc/core/SelecaoEdoc.h"
#include "framework/U_RotinasBDAvisos.h"
#include "framework/core/U_RotinasBD.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/core/Espera.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"

#include <QApplication>
#include <QDate>

namespace {

// The values of one column over every row, nulls left out.
QList<QVariant> valoresColuna(TDataSet &dados, const QString &coluna)
{
    // A closed dataset gives an empty list. The walk leaves the dataset past its last row, so a
    // caller that needs a current row afterwards must move back to one. Repeated values are kept:
    // rows 5, null, 5 give 5, 5.
    QList<QVariant> valores;
    if (!dados.Active())
        return valores;
    dados.First();
    while (!dados.Eof()) {
        const TField &campo = dados.FieldByName(coluna);
        if (!campo.IsNull())
            valores << campo.Value();
        dados.Next();
    }
    return valores;
}

// The busy cursor for a scope.
struct CursorOcupado
{
    // Qt stacks override cursors, so each set needs exactly one restore; the destructor gives it
    // even when the work in the scope throws.
    CursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorOcupado() { QApplication::restoreOverrideCursor(); }
    // A copy would restore a second time and take an outer scope's cursor off the stack.
    CursorOcupado(const CursorOcupado &) = delete;
    CursorOcupado &operator=(const CursorOcupado &) = delete;
};

} // namespace

// The handlers set here run inside Open and fill parameters or selection keys from other datasets.
// That fixes the order of opening: the note queries first, then Q_ParametrosPlugBoleto, then
// Q_Obs_Bancos and Q_SolicitaPlugBoleto.
void TF_eDoc::criarComponentesBoletos()
{
    Q_Documentos_Financeiros.SQL.SetText(BoletosEdocSql::DocumentosFinanceiros());
    Q_HomologacaoBoletos.SQL.SetText(BoletosEdocSql::HomologacaoBoletos());
    Q_TipoRemessaConta.SQL.SetText(BoletosEdocSql::TipoRemessaConta());
    // Only a starting text: reabrirParametrosPlugBoleto puts FSQLPlugBoleto in its place before it
    // opens the query.
    Q_ParametrosPlugBoleto.SQL.SetText(BoletosEdocSql::ParametrosPlugBoleto());
    Q_NotasPlugBoleto.SQL.SetText(BoletosEdocSql::NotasPlugBoleto());
    Q_NotaSaidaPlugBoleto.SQL.SetText(BoletosEdocSql::NotaSaidaPlugBoleto());
    Q_Obs_Bancos.SQL.SetText(BoletosEdocSql::ObsBancos());
    Q_SolicitaPlugBoleto.SQL.SetText(BoletosEdocSql::SolicitaPlugBoleto());
    Q_NossoNumero.SQL.SetText(BoletosEdocSql::GerarNossoNumero());

    Q_ParametrosPlugBoleto.BeforeOpen = [this](TDataSet &d) { Visi(d); };
    Q_NotasPlugBoleto.BeforeOpen = [this](TDataSet &d) { Q_NotasPlugBoletoBeforeOpen(d); };
    Q_NotaSaidaPlugBoleto.BeforeOpen = [this](TDataSet &d) { Q_NotaSaidaPlugBoletoBeforeOpen(d); };
    Q_Obs_Bancos.BeforeOpen = [this](TDataSet &d) { Q_Obs_BancosBeforeOpen(d); };
    Q_SolicitaPlugBoleto.BeforeOpen = [this](TDataSet &d) { Q_SolicitaPlugBoletoBeforeOpen(d); };
}

// ---------------------------------------------------------------------------
// Dispatch and the slip window's way
// ---------------------------------------------------------------------------

void TF_eDoc::gerenciarBoletosNotas(TQuery &query)
{
    // A failure of either way is the slips' own: the caller's next step runs.
    try {
        // Reopened so that the situation and slip columns are read as they stand now, not as they
        // were when the rows were last loaded.
        query.Close();
        query.Open();
        const QString tipo = tipoRemessaContaCorrente();
        if (tipo == QLatin1String("SM")) {
            // The first row decides for the whole run: a filled linha_digitavel there makes it a
            // resend. FindField is used because the query passed in may lack the column, and then
            // the run stays a first send.
            bool reenviar = false;
            if (!query.IsEmpty()) {
                query.First();
                if (const TField *linha = query.FindField(QStringLiteral("linha_digitavel")))
                    reenviar = !linha->AsString().isEmpty();
            }
            gerarBoletosNotas(query, reenviar);
        } else if (tipo == QLatin1String("PM") || tipo == QLatin1String("PA")) {
            // This way reads the notes through its own queries, so the query passed in is not
            // handed on. A kind other than SM, PM and PA takes neither way and ends without a
            // message.
            gerenciarInclusaoPlugBoleto();
        }
    } catch (const EAbort &) {
        // Its reason is on the log or in a box already.
    } catch (const std::exception &e) {
        const QString texto = MessageOf(e);
        if (!texto.isEmpty())
            exibirLog(texto, clRed);
    }
}

// Two hand-overs lead to the window: the authorised notes go out under key 7,
// Q_Documentos_Financeiros is opened, and the notes kept from its rows go out under key 9. Errors
// end on the log here and do not reach the caller.
void TF_eDoc::gerarBoletosNotas(TQuery &query, bool reenviar)
{
    try {
        // Read first: on the load-list tab the title query refills key 9
        // with every note of the listed load lists.
        const QString tipo = tipoRemessaContaCorrente();

        QList<QVariant> autorizadas;
        query.First();
        while (!query.Eof()) {
            if (query.FieldByName(QStringLiteral("SITUACAO")).AsString().startsWith(QLatin1Char('A')))
                autorizadas << query.FieldByName(QStringLiteral("id_nota_fiscal")).Value();
            query.Next();
        }
        // Key 7 is filled before the open below, because criarComponentesBoletos gives this query
        // no before-open handler that would do it.
        EntregarSelecao(7, autorizadas);

        Q_Documentos_Financeiros.Close();
        Q_Documentos_Financeiros.Open();
        // A row with duplicata "S" leaves its note out: notes 10 (N), 11 (S) and 12 (N) give 10
        // and 12. The company is read from skipped rows too and ends as the last row's.
        QList<QVariant> notas;
        QVariant empresa;
        while (!Q_Documentos_Financeiros.Eof()) {
            empresa = Q_Documentos_Financeiros.FieldByName(QStringLiteral("codigo_empresa")).Value();
            if (Q_Documentos_Financeiros.FieldByName(QStringLiteral("duplicata")).AsString() != QLatin1String("S"))
                notas << Q_Documentos_Financeiros.FieldByName(QStringLiteral("sequencial_nota_saida")).Value();
            Q_Documentos_Financeiros.Next();
        }
        EntregarSelecao(9, notas);

        // Past this point at least one note was kept, so empresa holds a value read from a row.
        if (tipo != QLatin1String("SM") || notas.isEmpty())
            return;

        std::unique_ptr<TJanelaBoleto> janela = JanelaBoletoEdoc::Criar();
        // A borrowed pointer; janela keeps the ownership. The guard below is declared after janela
        // and so runs before it is destroyed, and it clears this pointer before it releases the
        // window, which keeps the pointer from dangling.
        F_eDocImpressaoBoleto = janela.get();
        // Keys 7 and 9 cleared and the window released however the run ends.
        struct Encerramento
        {
            std::unique_ptr<TJanelaBoleto> &janela;
            ~Encerramento()
            {
                // An exception leaving a destructor would end the program, so a failed clearing is
                // swallowed and the window is still released.
                try {
                    LimpaClausulaIn(7);
                    LimpaClausulaIn(9);
                } catch (...) {
                }
                F_eDocImpressaoBoleto = nullptr;
                janela.reset();
            }
        } encerramento{janela};

        janela->Empresa = VariantText::AsFloat(empresa);
        janela->SetEnviaBoletoApenasSeNaoExistir(1);
        exibirLog(QString(), clBlack);
        if (verificarHomologacaoBoletos()) {
            exibirLog(tr("Iniciando geração e envio dos Boletos..."), clBlack);
            if (janela->GerenciarGeracaoBoleto(reenviar ? opReenviar : opEnviar, true, false))
                exibirLog(tr("Geração dos Boletos Concluída..."), clGreen);
            else
                exibirLog(tr("Falha no Envio dos Boletos!"), clRed);
        }
    } catch (const EAbort &) {
        // Its reason is on the log or in a box already.
    } catch (const std::exception &e) {
        const QString texto = MessageOf(e);
        if (!texto.isEmpty())
            exibirLog(texto, clRed);
    }
}

// True needs at least one row and a pass from every row; the first refusal stops the walk. With a
// pass, a refusal and a third row, the answer is false and the third is not looked at. No rows
// also give false.
bool TF_eDoc::verificarHomologacaoBoletos()
{
    Q_HomologacaoBoletos.Close();
    Q_HomologacaoBoletos.Open();
    bool resultado = false;
    while (!Q_HomologacaoBoletos.Eof()) {
        // A filled authorisation code is enough by itself; BoletoHomologado is asked only for a
        // row without one.
        if (!Q_HomologacaoBoletos.FieldByName(QStringLiteral("supplier_codigo_autorizacao")).AsString().isEmpty())
            resultado = true;
        else
            resultado = BoletoHomologado(Q_HomologacaoBoletos.FieldByName(QStringLiteral("conta")).AsString(), true,
                                         Q_HomologacaoBoletos.FieldByName(QStringLiteral("sequencial_conta_corrente")).AsFloat(),
                                         Q_HomologacaoBoletos.FieldByName(QStringLiteral("id_especie_cobranca")).AsFloat());
        if (!resultado)
            break;
        Q_HomologacaoBoletos.Next();
    }
    Q_HomologacaoBoletos.Close();
    return resultado;
}

// More than a read: it reopens the visible tabs' note queries and Q_ParametrosPlugBoleto, which
// refills their keys, and leaves them open. The account is the first title row's, so that row's
// kind stands for the whole selection.
QString TF_eDoc::tipoRemessaContaCorrente()
{
    // The notes are opened first because Visi reads them while Q_ParametrosPlugBoleto is being
    // opened.
    reabrirNotasPlugBoleto();
    reabrirParametrosPlugBoleto();
    QString tipo;
    if (!Q_ParametrosPlugBoleto.IsEmpty()) {
        Q_ParametrosPlugBoleto.First();
        const TField &conta = Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"));
        if (!conta.IsNull()) {
            Q_TipoRemessaConta.Close();
            Q_TipoRemessaConta.ParamByName(QStringLiteral("sequencial_conta_corrente")).SetAsFloat(conta.AsFloat());
            Q_TipoRemessaConta.Open();
            if (!Q_TipoRemessaConta.IsEmpty())
                tipo = Q_TipoRemessaConta.FieldByName(QStringLiteral("tipo_remessa")).AsString().trimmed();
            Q_TipoRemessaConta.Close();
        }
    }
    // No title, a null account, an account without a row and a blank kind all end as "SM"; "PM "
    // was trimmed above and comes back as "PM".
    return tipo.isEmpty() ? QStringLiteral("SM") : tipo;
}

// ---------------------------------------------------------------------------
// The registration service's way
// ---------------------------------------------------------------------------

void TF_eDoc::gerenciarInclusaoPlugBoleto()
{
    // Runs on every way out, exceptions included. A key that fails to clear does not keep the
    // queries from being closed.
    struct Encerramento
    {
        TF_eDoc &console;
        ~Encerramento()
        {
            try {
                for (int chave : {9, 10, 12, 13})
                    LimpaClausulaIn(chave);
            } catch (...) {
            }
            console.fecharConsultasPlugBoleto();
        }
    } encerramento{*this};

    reabrirNotasPlugBoleto();
    reabrirParametrosPlugBoleto();
    if (!Q_ParametrosPlugBoleto.IsEmpty()) {
        Q_ParametrosPlugBoleto.First();
        // The first row speaks for all: when its bank number is null or ".", a number is requested
        // for every title in the list, not just for that row.
        const QString primeiro = Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).AsString();
        if (Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).IsNull()
            || primeiro == QLatin1String(".")) {
            // The ids are collected before the first request is made. A title that fails is logged
            // inside gerarNossoNumero, and the loop goes on with the next.
            for (const QVariant &titulo : valoresColuna(Q_ParametrosPlugBoleto, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")))
                gerarNossoNumero(VariantText::AsInteger(titulo));
            // Read again so that the rows given to the service carry the numbers just generated.
            reabrirParametrosPlugBoleto();
        }
    }

    exibirLog(tr("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde..."), clBlack);
    {
        // The inner block ends the busy cursor before the slips are generated and printed.
        CursorOcupado ocupado;
        PlugBoletoEdoc::Instance().IncluirBoletosPlugBoleto(Q_ParametrosPlugBoleto, Q_Obs_Bancos, RichProgresso);
        Espera(150);
    }
    // Needs Q_ParametrosPlugBoleto still open: the before-open handler of Q_SolicitaPlugBoleto
    // takes the titles from it.
    gerarImprimirBoletosPlugBoleto();
}

void TF_eDoc::gerarImprimirBoletosPlugBoleto()
{
    Q_SolicitaPlugBoleto.Close();
    Q_SolicitaPlugBoleto.Open();
    if (Q_SolicitaPlugBoleto.IsEmpty())
        return;
    PlugBoletoEdoc &servico = PlugBoletoEdoc::Instance();
    servico.GerarBoletosPlugBoleto(Q_SolicitaPlugBoleto, QStringLiteral("GESTAO_VENDAS"), QString(), QStringLiteral("E-DOC"));
    servico.ImprimirBoletosPlugBoleto(Q_SolicitaPlugBoleto, QStringLiteral("Print"), QString(), nullptr);
}

void TF_eDoc::gerarNossoNumero(int sequencial_titulo_receber)
{
    // An open transaction is joined instead of nested, and the commit or rollback below ends that
    // one too. Otherwise each title has its own, so a failure undoes that title's work and leaves
    // the numbers already committed.
    TDatabase &banco = Q_ParametrosPlugBoleto.Database();
    try {
        if (!banco.InTransaction())
            banco.StartTransaction();
        Q_NossoNumero.Close();
        Q_NossoNumero.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsInteger(sequencial_titulo_receber);
        // Opening the query is what runs the statement; no row is read from it, so it is closed at
        // once.
        Q_NossoNumero.Open();
        Q_NossoNumero.Close();
        if (banco.InTransaction())
            banco.Commit();
    } catch (const std::exception &e) {
        Q_NossoNumero.Close();
        if (banco.InTransaction())
            banco.Rollback();
        // The title is registered without a bank number; say which and why.
        exibirLog(tr("Não foi possível gerar o nosso número do título %1: %2")
                      .arg(sequencial_titulo_receber)
                      .arg(MessageOf(e)),
                  clRed);
    }
}

// The two tabs are tested independently, so both queries are reopened when both tabs are visible;
// Visi then gives the load lists precedence.
void TF_eDoc::reabrirNotasPlugBoleto()
{
    if (TabVisible(TabSheetRomaneio)) {
        Q_NotasPlugBoleto.Close();
        Q_NotasPlugBoleto.Open();
    }
    if (TabVisible(TabSheetNFe)) {
        Q_NotaSaidaPlugBoleto.Close();
        Q_NotaSaidaPlugBoleto.Open();
    }
}

void TF_eDoc::reabrirParametrosPlugBoleto()
{
    Q_ParametrosPlugBoleto.Close();
    // The base text is restored each time because Visi switches blocks in it and appends the order
    // clause. Without this, a second open would append the clause twice.
    Q_ParametrosPlugBoleto.SQL.SetText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto.Open();
}

void TF_eDoc::fecharConsultasPlugBoleto()
{
    for (TQuery *q : {&Q_SolicitaPlugBoleto, &Q_ParametrosPlugBoleto, &Q_NotasPlugBoleto, &Q_NotaSaidaPlugBoleto,
                      &Q_Obs_Bancos})
        q->Close();
}

// ---------------------------------------------------------------------------
// Before-open handlers
// ---------------------------------------------------------------------------

void TF_eDoc::Visi(TDataSet &)
{
    // Both criteria are switched off before the wanted one is switched on, so just one is active
    // whichever was on before. Load lists select by note under key 9, the invoice tab by title
    // under key 10.
    const QStringList blocos{BoletosEdocSql::CriterioTitulos, BoletosEdocSql::CriterioNotas};
    if (TabVisible(TabSheetRomaneio)) {
        EntregarSelecao(9, valoresColuna(Q_NotasPlugBoleto, QStringLiteral("sequencial_nota_saida")));
        AlternaBlocosSQL(Q_ParametrosPlugBoleto, blocos, false);
        AlternaBlocosSQL(Q_ParametrosPlugBoleto, {BoletosEdocSql::CriterioNotas}, true);
    } else if (TabVisible(TabSheetNFe)) {
        EntregarSelecao(10, valoresColuna(Q_NotaSaidaPlugBoleto, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")));
        AlternaBlocosSQL(Q_ParametrosPlugBoleto, blocos, false);
        AlternaBlocosSQL(Q_ParametrosPlugBoleto, {BoletosEdocSql::CriterioTitulos}, true);
    }
    // Appended after the blocks are switched, so the order clause stays at the end of the text.
    Q_ParametrosPlugBoleto.SQL.SetText(Q_ParametrosPlugBoleto.SQL.Text() + BoletosEdocSql::OrdemParametros);
    Q_ParametrosPlugBoleto.ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(0);
    // The date is this machine's local date, not one read from the database.
    Q_ParametrosPlugBoleto.ParamByName(QStringLiteral("DATA_BASE")).SetAsDate(QDate::currentDate());
}

void TF_eDoc::Q_NotasPlugBoletoBeforeOpen(TDataSet &)
{
    // Every load list in Q_Romaneio is handed over, not just the current one; a closed Q_Romaneio
    // gives an empty selection.
    EntregarSelecao(13, valoresColuna(Q_Romaneio, QStringLiteral("SEQUENCIAL_ROMANEIO")));
}

void TF_eDoc::Q_NotaSaidaPlugBoletoBeforeOpen(TDataSet &)
{
    TParam &nota = Q_NotaSaidaPlugBoleto.ParamByName(QStringLiteral("ID_NOTA_FISCAL"));
    // Takes the note on the current row of Q_NFe. With no such row the parameter is cleared, so it
    // does not keep the id of an earlier open.
    if (Q_NFe.Active() && !Q_NFe.IsEmpty())
        nota.SetAsFloat(Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat());
    else
        nota.Clear();
}

void TF_eDoc::Q_Obs_BancosBeforeOpen(TDataSet &)
{
    // Both values come from the current row of Q_ParametrosPlugBoleto, which must stand on the
    // wanted title when Q_Obs_Bancos is opened. A null column clears its parameter, so the
    // previous title's value is not used again.
    for (const auto &[parametro, coluna] : {std::pair{"BANCO", "CODIGO_BANCO"},
                                            std::pair{"SEQUENCIAL_CONTA_CORRENTE", "SEQ_CONTA_CORRENTE_DEFAULT"}}) {
        TParam &p = Q_Obs_Bancos.ParamByName(QString::fromLatin1(parametro));
        const TField &campo = Q_ParametrosPlugBoleto.FieldByName(QString::fromLatin1(coluna));
        if (campo.IsNull())
            p.Clear();
        else
            p.SetAsFloat(campo.AsFloat());
    }
}

void TF_eDoc::Q_SolicitaPlugBoletoBeforeOpen(TDataSet &)
{
    // Key 12 gets every title of the open parameter query, so the slips requested are those of the
    // list just passed for registration.
    EntregarSelecao(12, valoresColuna(Q_ParametrosPlugBoleto, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")));
}
