/*
 * Generates the slips of a selection of receivable titles: each title is reserved, its stored slip
 * reused or a new one built, rendered to PDF, stored and notified, and the listed files are
 * printed at the end. The current row of Q_Impressao_Boleto_Laser is the shared input of nearly
 * all methods. AbrirParametros has to run before MontarBoleto, and MontarBoleto before
 * renderizarEGravar, which takes the slip from m_cobBoleto and the title from Seq_Titulo. Refusals
 * show a message through m_saida and then call Abort, which ends the run.
 */
#include "boleto/core/U_BoletoGeracao.h"

#include "boleto/core/U_BoletoArmazenado.h"
#include "boleto/core/U_BoletoDadosTitulo.h"
#include "boleto/core/U_BoletoImpressaoDireta.h"
#include "boleto/core/U_BoletoSaida.h"
#include "boleto/core/U_BoletoSelecao.h"
#include "boleto/core/U_FaixaNossoNumero.h"
#include "cobranca/core/cobData.h"
#include "cobranca/core/cobLotePDF.h"
#include "cobranca/core/cobRegistro.h"
#include "framework/core/U_RotinasBD.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/TField.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

// Gives texts used outside a QObject the translation context "TGeracaoBoleto".
QString tr(const char *texto)
{
    return QCoreApplication::translate("TGeracaoBoleto", texto);
}

bool ehBanco(double codigo, int banco)
{
    return std::fabs(codigo - banco) < 1e-9;
}

// Reads the columns of the selection's current row.
class Linha
{
public:
    // Keeps a reference and reads the field on each call, so one Linha made before a loop follows
    // the query from row to row. It must not outlive the query.
    explicit Linha(TQuery &q) : m_q(q) {}
    QString texto(const char *c) const { return campo(c).AsString(); }
    double numero(const char *c) const { return campo(c).AsFloat(); }
    int inteiro(const char *c) const { return campo(c).AsInteger(); }
    bool nulo(const char *c) const { return campo(c).IsNull(); }
    // Null becomes an empty QVariant, so callers can test isNull() where 0 or an empty text would
    // mean something else, as with the correspondent bank.
    QVariant valor(const char *c) const { return nulo(c) ? QVariant() : campo(c).Value(); }
    // A date column's day is the engine's midnight of it, made once per day
    // (a local date-time asks the time zone each time it is made).
    QDateTime data(const char *c) const
    {
        if (nulo(c))
            return {};
        const QVariant v = campo(c).Value();
        return v.typeId() == QMetaType::QDate ? CobMeiaNoite(v.toDate()) : campo(c).AsDateTime();
    }

private:
    TField &campo(const char *c) const { return m_q.FieldByName(QString::fromLatin1(c)); }
    TQuery &m_q;
};

// Whether the account query holds the row of these values already: the
// titles of one account read its agency and its template once per run.
bool abertaCom(TQuery &q, std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    // AbrirParametros closes both account queries, so the first title of a run fails this test and
    // reads them again.
    if (!q.Active())
        return false;
    for (const auto &[nome, valor] : valores) {
        const QVariant atual = q.ParamByName(QString::fromLatin1(nome)).Value();
        // Two nulls count as the same value, while a null against a value forces a new read.
        // Consecutive titles of one account without a correspondent thus share a single read.
        if (atual.isNull() != valor.isNull() || (!valor.isNull() && atual != valor))
            return false;
    }
    return true;
}

// The variant's number as text ("341"), empty for Null.
QString textoVariante(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : FloatToStr(v.toDouble());
}

// The default account and the correspondent's account come as two rows with their columns side by
// side, and MAX folds them into one row. Apart from POSTO_AGENCIA, each column is filled by one of
// the two halves and null in the other. An aggregate without GROUP BY gives a row even when
// neither account is found, so the reader needs no Eof test. The casts on NULL fix the column
// types of the union.
const char *const kSqlAgencia =
    "SELECT /*PRG# 9070*/ MAX(CODIGO_AGENCIA_DEFAULT) AS CODIGO_AGENCIA_DEFAULT,\n"
    "       MAX(DIGITO_AGENCIA_DEFAULT) AS DIGITO_AGENCIA_DEFAULT, MAX(NUMERO_CONTA_DEFAULT) AS NUMERO_CONTA_DEFAULT,\n"
    "       MAX(DIGITO_CONTA_DEFAULT) AS DIGITO_CONTA_DEFAULT, MAX(PREFIXO_BOLETO_DEFAULT) AS PREFIXO_BOLETO_DEFAULT,\n"
    "       MAX(CODIGO_AGENCIA_CORRESPONDENTE) AS CODIGO_AGENCIA_CORRESPONDENTE,\n"
    "       MAX(DIGITO_AGENCIA_CORRESPONDENTE) AS DIGITO_AGENCIA_CORRESPONDENTE,\n"
    "       MAX(NUMERO_CONTA_CORRESPONDENTE) AS NUMERO_CONTA_CORRESPONDENTE,\n"
    "       MAX(DIGITO_CONTA_CORRESPONDENTE) AS DIGITO_CONTA_CORRESPONDENTE,\n"
    "       MAX(PREFIXO_BOLETO_CORRESPONDENTE) AS PREFIXO_BOLETO_CORRESPONDENTE, MAX(POSTO_AGENCIA) AS POSTO_AGENCIA\n"
    "  FROM (SELECT AG.CODIGO_AGENCIA AS CODIGO_AGENCIA_DEFAULT, AG.DIGITO AS DIGITO_AGENCIA_DEFAULT,\n"
    "               CC.NUMERO_CONTA AS NUMERO_CONTA_DEFAULT, CC.DIGITO AS DIGITO_CONTA_DEFAULT,\n"
    "               CC.PREFIXO_BOLETO AS PREFIXO_BOLETO_DEFAULT, CAST(NULL AS TEXT) AS CODIGO_AGENCIA_CORRESPONDENTE,\n"
    "               CAST(NULL AS TEXT) AS DIGITO_AGENCIA_CORRESPONDENTE, CAST(NULL AS TEXT) AS NUMERO_CONTA_CORRESPONDENTE,\n"
    "               CAST(NULL AS TEXT) AS DIGITO_CONTA_CORRESPONDENTE, CAST(NULL AS TEXT) AS PREFIXO_BOLETO_CORRESPONDENTE,\n"
    "               CC.POSTO_AGENCIA\n"
    "          FROM KALDO_FIN.CONTA_CORRENTE CC\n"
    "          LEFT JOIN KALDO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
    "         WHERE CC.SEQUENCIAL_CONTA_CORRENTE = CAST(:SEQUENCIAL_CONTA_CORRENTE AS NUMERIC)\n"
    "        UNION ALL\n"
    "        SELECT NULL, NULL, NULL, NULL, NULL, AG.CODIGO_AGENCIA, AG.DIGITO, CC.NUMERO_CONTA, CC.DIGITO,\n"
    "               CC.PREFIXO_BOLETO, CC.POSTO_AGENCIA\n"
    "          FROM KALDO_FIN.CONTA_CORRENTE CC\n"
    "          LEFT JOIN KALDO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
    "         WHERE CC.SEQUENCIAL_CONTA_CORRENTE = CAST(:SEQ_CONTA_CORRESPONDENTE AS NUMERIC)) A";

// The query starts from a one-row table made of the bank parameter, so it gives a row even when
// bank or account is missing. The account's own text wins when its switch is 1 and the text is
// filled; otherwise the bank's text is used. The GERAR flag follows the switch alone, so an
// account with the switch on and no text combines the bank's text with its own flag.
const char *const kSqlObservacao =
    "SELECT CASE WHEN CC.UTILIZA_OBSERVACAO_BOLETO = 1 AND CC.OBSERVACAO_BOLETO IS NOT NULL\n"
    "            THEN CC.OBSERVACAO_BOLETO ELSE B.OBSERVACAO_BOLETO END AS OBSERVACAO_BOLETO,\n"
    "       CASE WHEN CC.UTILIZA_OBSERVACAO_BOLETO = 1 THEN COALESCE(CC.GERAR_OBS_PADRAO_VARIAVEIS, 0)\n"
    "            ELSE 0 END AS GERAR_OBS_PADRAO_VARIAVEIS\n"
    "  FROM (SELECT CAST(:BANCO AS NUMERIC) AS CODIGO_BANCO) P\n"
    "  LEFT JOIN KALDO_FIN.BANCO B ON B.CODIGO_BANCO = P.CODIGO_BANCO\n"
    "  LEFT JOIN KALDO_FIN.CONTA_CORRENTE CC\n"
    "    ON CC.SEQUENCIAL_CONTA_CORRENTE = CAST(:SEQUENCIAL_CONTA_CORRENTE AS NUMERIC)";

// Under METODO_E companies 1 and 2 take their beneficiary data from companies 3 and 4, so company
// 2 reads 4 while company 5 still reads 5.
const char *const kSqlDadosCedente =
    "SELECT E.RAZAO_SOCIAL AS CEDENTE, E.CGC, E.ENDERECO, E.CEP, E.BAIRRO, E.CIDADE, E.UF\n"
    "  FROM KALDO_FIS.EMPRESA E\n"
    " WHERE E.CODIGO_EMPRESA = CASE WHEN (SELECT C.CALCULO_FATURAMENTO FROM KALDO.CONFIG_KALDO C LIMIT 1) = 'METODO_E'\n"
    "                                 AND CAST(:EMPRESA AS NUMERIC) IN (1, 2)\n"
    "                            THEN CAST(:EMPRESA AS NUMERIC) + 2 ELSE CAST(:EMPRESA AS NUMERIC) END";

} // namespace

// Reads the system settings at once, so the database must be reachable when the object is made.
// The other queries only get their text here and are opened later, per run or per title.
TGeracaoBoleto::TGeracaoBoleto(TSaidaGeracaoBoleto saida)
    : m_saida(std::move(saida)), m_cobBoleto(std::make_unique<TCobTitulo>())
{
    AvisoEmailExibido = false;
    sql_boleto_laser = SqlImpressaoBoletoLaser();
    sql_boleto_avulso = SqlImpressaoBoletoAvulsaLaser();
    TQuery config;
    config.SQL.SetText(QStringLiteral("SELECT /*PRG# 9070*/ calculo_faturamento FROM kaldo.config_kaldo"));
    config.Open();
    // Without a configuration row the method is empty, and none of the METODO_ comparisons below
    // matches.
    Metodo_Faturamento = config.Eof() ? QString() : config.FieldByName(QStringLiteral("calculo_faturamento")).AsString();
    Calculo_Mora = VariantText::AsString(ConfigSistema(QStringLiteral("calculo_mora")));
    Calculo_Multa = VariantText::AsString(ConfigSistema(QStringLiteral("calculo_multa")));

    Q_Parametros.SQL.SetText(QStringLiteral("SELECT * FROM KALDO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    Q_ParametrosFinanceiro.SQL.SetText(QStringLiteral(
        "SELECT IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX FROM KALDO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    Q_DadosCedente.SQL.SetText(QString::fromLatin1(kSqlDadosCedente));
    Q_AgenciaBoleto.SQL.SetText(QString::fromLatin1(kSqlAgencia));
    Q_Observacao_Banco.SQL.SetText(QString::fromLatin1(kSqlObservacao));
}

// Looks at the row the query stands on and moves nothing, so the caller places it on the first row
// beforehand. Bank and account of the following rows are not tested here.
void TGeracaoBoleto::ValidarPrimeiraLinha(bool qualquerAutorizacao)
{
    TQuery &q = Q_Impressao_Boleto_Laser;
    const Linha l(q);
    if (q.Eof()) {
        m_saida.Erro(tr("Não há boletos a serem impressos!"));
        Abort();
    }
    // A supplier's authorisation code on the title waives the bank and account tests, unless the
    // caller passes qualquerAutorizacao to have them made regardless.
    if (!qualquerAutorizacao && !l.texto("SUPPLIER_CODIGO_AUTORIZACAO").trimmed().isEmpty())
        return;
    if (l.nulo("CODIGO_BANCO")) {
        m_saida.Erro(tr("O título referente a nota ") + l.texto("NOTA_SAIDA") + tr(" não esta relacionado a nenhum banco!"));
        Abort();
    }
    if (l.nulo("CONTA_CORRENTE_DEFAULT")) {
        m_saida.Erro(tr("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"));
        Abort();
    }
}

// Loads the run's settings from the first row: the parameters by CODIGO_EMPRESA, but the
// beneficiary's data by EMPRESA_LOCAL. They are not read again for later rows, except the
// financial ones in direct printing.
void TGeracaoBoleto::AbrirParametros()
{
    const Linha l(Q_Impressao_Boleto_Laser);
    for (TQuery *q : {&Q_ParametrosFinanceiro, &Q_Parametros}) {
        q->Close();
        // The query is closed before its parameter changes and opened after, so its row belongs to
        // the new company.
        q->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(l.numero("CODIGO_EMPRESA"));
        q->Open();
    }
    Q_DadosCedente.Close();
    Q_DadosCedente.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(l.numero("EMPRESA_LOCAL"));
    Q_DadosCedente.Open();
    // A run reads its accounts afresh.
    Q_AgenciaBoleto.Close();
    Q_Observacao_Banco.Close();
}

// Handles the titles in the order of the selection. A path in caminho after the reservation is a
// slip already on hand and is used as it is; an empty path leads to building, rendering and
// storing a new one. listado decides whether the file goes to the printer and email is handed to
// the notification, so a title can be processed without being printed.
bool TGeracaoBoleto::GerarBoleto(const QString &Origem, const QString &Operacao, int OpcaoValor, const QDate &DataBase,
                                 const QString &Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel)
{
    QStringList Boletos;
    // The listed slips made by this run, drawn into one document as they are made.
    std::unique_ptr<TCobLotePDF> lote;
    bool resultado = true;
    bool imprimir = false;

    TQuery &q = Q_Impressao_Boleto_Laser;
    q.Close();
    // The callback is optional; without it the ordinary selection is used.
    const bool avulsa = m_saida.ConsoleNotaAvulsa && m_saida.ConsoleNotaAvulsa();
    q.SQL.SetText(SqlSelecaoBoleto(avulsa ? sql_boleto_avulso : sql_boleto_laser, Origem));
    q.ParamByName(QStringLiteral("DATA_BASE")).SetAsDate(DataBase);
    q.ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(OpcaoValor);
    q.Open();
    // Both calls below read the current row, so the cursor has to be on the first one.
    q.First();
    ValidarPrimeiraLinha();
    AbrirParametros();

    // Made once before the loop; it reads whichever row the query stands on after each Next.
    const Linha l(q);
    TReservaBoletoTitulo reserva;
    QStringList deOutraGeracao;
    while (!q.Eof()) {
        const double seq = l.numero("SEQUENCIAL_TITULO_RECEBER");
        // One title without approval "A" stops the run at that point, so the titles after it are
        // not reached. SomenteLinhaDigitavel waives the rule.
        if (l.texto("SITUACAO_APROVACAO") != QLatin1String("A") && !SomenteLinhaDigitavel) {
            m_saida.Erro(tr("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída "
                            "não autorizada!"));
            Abort();
        }

        bool listado = false;
        bool email = false;
        if (Origem == QLatin1String("A") && Enviar && l.inteiro("NAO_EMITE_BOLETO_FATURAMENTO") == 1) {
            // neither listed nor e-mailed; the print decision stays
        } else if (EnviaBoletoApenasSeNaoExistir == 1) {
            // Asked before this run stores anything for the title; afterwards the slip just made
            // would count as existing and the title would drop out of the list.
            listado = !ExisteBoletoGerado(seq);
            imprimir = listado;
            email = Enviar;
        } else {
            listado = true;
            imprimir = true;
            email = Enviar;
        }

        if (!l.texto("SUPPLIER_CODIGO_AUTORIZACAO").trimmed().isEmpty())
            regerar = false;

        // The title stays this run's until its slip is stored; one another
        // run is making is that run's.
        QString caminho;
        if (!reserva.Reservar(seq, !regerar, caminho)) {
            deOutraGeracao << l.texto("NUMERO_TITULO");
            // The cursor has to advance before continue, otherwise the loop would stay on the
            // reserved title forever.
            q.Next();
            continue;
        }
        if (!regerar) {
            // The notification is created inside the condition, so a reused slip gets one only in
            // operation "N" and only when it has a path. If that fails, printing is switched off.
            if (!caminho.isEmpty() && Operacao == QLatin1String("N")
                && !GerarNotificacaoEnvioBoleto(m_saida.Notificacao, seq, email)) {
                imprimir = false;
                resultado = false;
            }
        }
        if (caminho.isEmpty()) {
            // Must come before the rendering: it sets Seq_Titulo and fills m_cobBoleto, and its
            // eight lines are stored with the slip.
            QStringList linhas = MontarBoleto(OpcaoValor);
            try {
                // The common document is made at the first new slip to be printed. A run that only
                // reuses slips never makes one, and the printing step then receives a null
                // pointer.
                if (listado && !lote)
                    lote = std::make_unique<TCobLotePDF>();
                caminho = renderizarEGravar(Origem, Justificativa, linhas, listado ? lote.get() : nullptr);
                // For origin "A" a notification that fails switches printing off; the other
                // origins hand the slip's path to the notification as well.
                if (Origem == QLatin1String("A")) {
                    if (!GerarNotificacaoEnvioBoleto(m_saida.Notificacao, seq, email)) {
                        imprimir = false;
                        resultado = false;
                    }
                } else {
                    GerarNotificacaoEnvioBoleto(m_saida.Notificacao, seq, caminho, email);
                }
            } catch (...) {
                resultado = false;
                throw;
            }
        }
        // Takes reused and new slips alike, whereas lote holds only the new ones; that is why the
        // printing step receives both.
        if (listado)
            Boletos.append(caminho);
        q.Next();
    }

    // Released before any message or printing, so the titles are not held for this run while a box
    // waits for the user.
    reserva.Liberar();
    if (!deOutraGeracao.isEmpty()) {
        // Falls back to the error box when the caller supplied no notice box.
        const QString texto = tr("Outra sessão está gerando o boleto dos títulos %1; eles ficaram fora desta geração.")
                                  .arg(deOutraGeracao.join(QStringLiteral(", ")));
        (m_saida.Aviso ? m_saida.Aviso : m_saida.Erro)(texto);
    }
    if (imprimir && !Boletos.isEmpty())
        resultado = ImprimeBoletosGerados(Boletos, lote.get());
    return resultado;
}

// Finds a name not yet in use in the private temporary folder: if "123.pdf" exists it tries
// "123-2.pdf", then "123-3.pdf". The suffix goes before the extension, hence the four characters
// cut off. Nothing is created here, so the name is asked for right at the rendering.
QString TGeracaoBoleto::NomeArquivoBoletoNovo() const
{
    const QString nome = m_cobBoleto->NomeArquivoPDFTitulo();
    if (!QFileInfo::exists(PrivateTempFolder::FilePath(nome)))
        return nome;
    const QString base = nome.endsWith(QLatin1String(".pdf")) ? nome.chopped(4) : nome;
    for (int i = 2;; ++i) {
        const QString outro = base + u'-' + QString::number(i) + QStringLiteral(".pdf");
        if (!QFileInfo::exists(PrivateTempFolder::FilePath(outro)))
            return outro;
    }
}

// Renders the built slip and stores it; a slip whose storage fails leaves
// no file behind.
QString TGeracaoBoleto::renderizarEGravar(const QString &Origem, const QString &Justificativa, QStringList &linhas,
                                          TCobLotePDF *lote)
{
    const Linha l(Q_Impressao_Boleto_Laser);
    TBoletoGerado b;
    b.SequencialTitulo = Seq_Titulo;
    b.Origem = Origem;
    b.ValorBoleto = l.numero("VALOR");
    b.LinhasInstrucao = linhas;
    b.Justificativa = Justificativa;
    // Read from the slip MontarBoleto has just filled, so the stored line belongs to the same
    // title as Seq_Titulo.
    b.LinhaDigitavel = m_cobBoleto->CodigoBarra().LinhaDigitavel();
    // Rendering comes before storing because the stored record carries the path returned here.
    // With a lote the slip is also drawn into the run's common document.
    b.Caminho = lote ? m_cobBoleto->GerarPDF(QStringLiteral("X"), Origem, b.MensagemCompleta, NomeArquivoBoletoNovo(), *lote)
                     : m_cobBoleto->GerarPDF(QStringLiteral("X"), Origem, b.MensagemCompleta, NomeArquivoBoletoNovo());
    try {
        m_gravacao.GravarBoletoGerado(b);
    } catch (...) {
        QFile::remove(b.Caminho);
        throw;
    }
    return b.Caminho;
}

// Passes the template through one replacement after the other, each working on the previous
// result. Gerar only changes the rebate and protest steps, where 1 writes a full sentence and
// other values the bare number. Seq_Titulo and the current row must belong to the same title,
// since the first three steps go by the former and the rest by the latter.
QString TGeracaoBoleto::ObservacaoComVariaveis(const QString &modelo, int Gerar, int OpcaoValor)
{
    const Linha l(Q_Impressao_Boleto_Laser);
    QString t = SubstituirNumeroNota(modelo, Seq_Titulo);
    t = SubstituirNumeroPedido(t, Seq_Titulo);
    t = SubstituirCodigoClienteAgente(t, Seq_Titulo);
    t = SubstituirValorAbatimento(t, l.numero("DESCONTO_ABATIMENTO"), Gerar, OpcaoValor);
    t = SubstituirValorMultaTitulo(t, l.numero("VALOR_MULTA"));
    t = SubstituirDiasProtesto(t, l.numero("DIAS_PROTESTO"), Gerar);
    t = SubstituirMulta(t, l.numero("VALOR_MULTA"), l.numero("MULTA"));
    t = SubstituirMoraDiaria(t, l.numero("MORA_DIARIA"), l.numero("PERCENTUAL_MORA_DIARIA"));
    t = SubstituirDesconto(t, l.numero("VALOR_DESCONTO"), l.numero("DESCONTO"));
    t = SubstituirDataDesconto(t, l.valor("DATA_DESCONTO"));
    return SubstituirDataProtesto(t, l.valor("DATA_PROTESTO"));
}

// Fills a fresh m_cobBoleto from the current row and returns the eight lines to store, or an empty
// list for direct printing, which stores none. The steps build on each other: later ones overwrite
// the agreement, the kind of document and the beneficiary's address set before. It can end the run
// through Abort, so it does not always return.
QStringList TGeracaoBoleto::MontarBoleto(int OpcaoValor, TMontagemBoleto Montagem)
{
    const bool direta = Montagem == TMontagemBoleto::ImpressaoDireta;
    // Every title starts from the design-time slip: nothing of the previous
    // title's guarantor, address, contract or kind of document stays.
    m_cobBoleto = std::make_unique<TCobTitulo>();
    TCobTitulo &c = *m_cobBoleto;
    TCobContaBancaria &conta = c.Cedente.ContaBancaria;
    const Linha l(Q_Impressao_Boleto_Laser);
    // Cleared for each title because they are set only when a template is found, and the rebate
    // further down depends on the first.
    ObservacaoValorAbatimento = 0;
    ObservacaoDiasProtesto = 0;

    // 1-4: the title, its agency, its nosso número and the range test.
    Seq_Titulo = l.numero("SEQUENCIAL_TITULO_RECEBER");
    Codigo_Banco = l.numero("CODIGO_BANCO");
    // Kept as variants because null means that there is no correspondent, which decides the
    // numbering below as well as the guarantor.
    Banco_Correspondente = l.valor("BANCO_CORRESPONDENTE");
    conta_correspondente = l.valor("SEQ_CONTA_CORRESPONDENTE");
    const QVariant contaDefault = l.valor("SEQ_CONTA_CORRENTE_DEFAULT");
    if (!abertaCom(Q_AgenciaBoleto,
                   {{"SEQUENCIAL_CONTA_CORRENTE", contaDefault}, {"SEQ_CONTA_CORRESPONDENTE", conta_correspondente}})) {
        Q_AgenciaBoleto.Close();
        Q_AgenciaBoleto.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetValue(contaDefault);
        Q_AgenciaBoleto.ParamByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).SetValue(conta_correspondente);
        Q_AgenciaBoleto.Open();
    }
    NumeroBoletoTitulo = m_gravacao.GerarNossoNumero(Seq_Titulo);
    // The range is checked for the bank and account that own the numbering. A title of bank 453
    // with correspondent 237 is checked against 237 and the correspondent's account; without one,
    // against 453 and the default account.
    if (!Banco_Correspondente.isNull()) {
        banco_NN = Banco_Correspondente.toDouble();
        sequencial_conta = conta_correspondente.toDouble();
    } else {
        banco_NN = Codigo_Banco;
        sequencial_conta = l.numero("SEQ_CONTA_CORRENTE_DEFAULT");
    }
    m_faixa.Verificar(banco_NN, sequencial_conta, m_saida.ExibirMensagemNossoNumero);

    // 5: CobreBemX accounts end the run after their own slip.
    if (l.inteiro("UTILIZA_COBREBEMX") == 1) {
        // The shortened number has to be ready before the handler runs, because the handler reads
        // it from this object.
        if (ehBanco(Codigo_Banco, 104))
            NumeroBoletoTitulo.remove(0, 1);
        if (m_saida.ImprimirBoletoCobreBemX)
            m_saida.ImprimirBoletoCobreBemX(*this);
        // Runs even when no handler is set. Nothing below has been filled by now, so m_cobBoleto
        // is still an empty slip and cannot be rendered for such a title.
        Abort();
    }

    // 6-8
    c.LocalPagamento = l.texto("LOCAL_PAGAMENTO");
    // Only a null place gets the default: a fixed text for bank 341, otherwise the payer's city.
    if (l.nulo("LOCAL_PAGAMENTO"))
        c.LocalPagamento = ehBanco(Codigo_Banco, 341) ? QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ")
                                                      : l.texto("CIDADE");
    c.Cedente.LinhaDigitavelRecibPagador = l.texto("LINHA_DIGITAVEL_RECIB_PAGADOR");
    c.DataVencimento = l.data("DATA_VENCIMENTO");
    c.DataJuliana = l.texto("VENCIMENTO_JULIANO");
    c.Parcela = l.texto("PARCELA");
    c.TipoIdentificadorBoleto = l.inteiro("TIPO_IDENTIFICADOR_BOLETO");
    c.CobrancaRegistrada = l.inteiro("COBRANCA_REGISTRADA");
    // The slip carries the printed code, so 107 and 741 appear as 237. Codigo_Banco keeps the
    // original, and the bank tests that go by it still tell these banks apart.
    conta.Banco.SetCodigo(CodigoBancoBoleto(Codigo_Banco));

    // 9: beneficiary.
    c.Cedente.Nome = l.texto("NOME_CEDENTE");
    // The company's registered name fills in when the row has none.
    if (c.Cedente.Nome.isEmpty() && !Q_DadosCedente.Eof())
        c.Cedente.Nome = Q_DadosCedente.FieldByName(QStringLiteral("CEDENTE")).AsString();
    // Replaces whichever name was chosen above, so it has to stay after the fallback; direct
    // printing keeps that name.
    if (ehBanco(Codigo_Banco, 604) && !direta)
        c.Cedente.Nome = l.texto("NOME_BENEFICIARIO");
    if (l.inteiro("IMPRIME_ENDERECO_CEDENTE") == 1)
        c.Cedente.EnderecoCedente = l.texto("ENDERECO_CEDENTE");
    c.Cedente.IdentificacaoEmpresa = l.texto("IDENTIFICACAO_EMPRESA_COBRANCA");
    c.Cedente.CodigoEmpresaBanco = l.texto("CODIGO_EMPRESA_BANCO");

    // 10: beneficiary code and agreement.
    TCodigoCedenteEntrada ce;
    ce.CodigoBanco = Codigo_Banco;
    ce.CodigoCedente = l.texto("CODIGO_CEDENTE");
    ce.DigitoCedente = l.texto("DIGITO_CEDENTE");
    ce.CodigoCedenteDaycoval = l.texto("CODIGO_CEDENTE_DAYCOVAL");
    ce.DigitoCedenteDaycoval = l.texto("DIGITO_CEDENTE_DAYCOVAL");
    ce.OperacaoDaycoval = l.texto("OPERACAO_DAYCOVAL");
    ce.CodigoEmpresaBanco = l.texto("CODIGO_EMPRESA_BANCO");
    // Both rule sets take the same input; direct printing has its own.
    const TCodigoCedenteBoleto codigo = direta ? CodigoCedenteImpressaoDireta(ce) : CodigoCedenteBoleto(ce);
    c.Cedente.CodigoCedente = codigo.CodigoCedente;
    c.Cedente.DigitoCodigoCedente = codigo.DigitoCodigoCedente;
    // Banks 246 and 643 replace this value a little further down, so that step must stay after
    // this one.
    c.Cedente.CodigoConvenio = codigo.CodigoConvenio;
    c.Cedente.Cedente7posicoes = codigo.Cedente7posicoes;

    // 11: the account.
    conta.NumeroConta = l.texto("CONTA_CORRENTE_DEFAULT");
    conta.DigitoConta = l.texto("DIGITO_CONTA_CORRENTE_DEFAULT");
    conta.TipoConta = l.texto("TIPO_CONTA");
    conta.BancoCorrespondente = textoVariante(Banco_Correspondente);
    conta.UsoBanco = l.texto("USO_BANCO_COBRANCA");
    conta.ImprimirDigitoBoleto = l.inteiro("IMPRIME_DIGITO_VERIFICADOR");
    conta.CIP = l.texto("CIP");
    conta.NossoNumeroRegraPadrao = l.inteiro("NOSSO_NUMERO_REGRA_PADRAO");
    // A null responsibility is printed as "B", while an empty text stays empty.
    conta.BoletoResponsabilidade = l.nulo("BOLETO_RESPONSABILIDADE") ? QStringLiteral("B") : l.texto("BOLETO_RESPONSABILIDADE");
    c.AceiteDocumento = l.texto("ACEITE_COBRANCA") == QLatin1String("S") ? adSim : adNao;

    // 12-14
    if (ehBanco(Codigo_Banco, 246) || ehBanco(Codigo_Banco, 643))
        c.Cedente.CodigoConvenio = l.texto("CODIGO_CONVENIO_PAGAMENTO");
    if (ehBanco(Codigo_Banco, 453)) {
        const TContrato453 contrato = Contrato453(l.texto("IDENTIFICACAO_EMPRESA_COBRANCA"));
        conta.TipoContrato = contrato.TipoContrato;
        conta.NumeroContrato = contrato.NumeroContrato;
        conta.DigitoContrato = contrato.DigitoContrato;
    }
    // With correspondent "320" the beneficiary's full identification comes from the company
    // record. CEP and state are cut to 8 and 2 characters.
    if (conta.BancoCorrespondente == QLatin1String("320") && !Q_DadosCedente.Eof()) {
        auto dc = [this](const char *col) { return Q_DadosCedente.FieldByName(QString::fromLatin1(col)).AsString(); };
        c.Cedente.RazaoSocial = dc("CEDENTE");
        c.Cedente.NumeroCPFCGC = FormataDocumento15(dc("CGC"));
        c.Cedente.Endereco.Rua = dc("ENDERECO");
        c.Cedente.Endereco.CEP = dc("CEP").left(8);
        c.Cedente.Endereco.Bairro = dc("BAIRRO");
        c.Cedente.Endereco.Cidade = dc("CIDADE");
        c.Cedente.Endereco.Estado = dc("UF").left(2);
    }
    // Tests the printed code, not Codigo_Banco. The two agree for 399, as only 107 and 741 are
    // translated.
    if (conta.Banco.Codigo() == QLatin1String("399") && l.inteiro("COBRANCA_REGISTRADA") == 0) {
        c.Cedente.Endereco.Rua = l.texto("ENDERECO_CEDENTE");
        c.Cedente.Endereco.Complemento = l.texto("COMPLEMENTO_CEDENTE");
    }

    // 15: agencies.
    auto ag = [this](const char *col) { return Q_AgenciaBoleto.FieldByName(QString::fromLatin1(col)).AsString(); };
    // Read without an Eof test because the agency query always gives one row.
    conta.CodigoAgencia = ag("CODIGO_AGENCIA_DEFAULT");
    conta.DigitoAgencia = ag("DIGITO_AGENCIA_DEFAULT");
    conta.CodigoAgenciaCorrespondente = ag("CODIGO_AGENCIA_CORRESPONDENTE");
    conta.DigitoAgenciaCorrespondente = ag("DIGITO_AGENCIA_CORRESPONDENTE");
    conta.NumeroContaCorrespondente = ag("NUMERO_CONTA_CORRESPONDENTE");
    conta.DigitoContaCorrespondente = ag("DIGITO_CONTA_CORRESPONDENTE");
    conta.PostoAgencia = ag("POSTO_AGENCIA");

    // 16: document and portfolio.
    c.DataDocumento = l.data("DATA_EMISSAO");
    c.NumeroDocumento = NomeArquivoValido(l.texto("NUMERO_TITULO"));
    c.DataProcessamento = CobRelogioSistema();
    c.NossoNumero = NumeroBoletoTitulo;
    TCarteiraBoletoEntrada ca;
    ca.CodigoBanco = Codigo_Banco;
    ca.CarteiraImpressao = l.valor("CARTEIRA_IMPRESSAO");
    ca.Carteira = l.texto("CARTEIRA");
    ca.MetodoFaturamento = Metodo_Faturamento;
    ca.CobrancaRegistrada = l.inteiro("COBRANCA_REGISTRADA");
    ca.TipoCobrancaCarteira = l.inteiro("TIPO_COBRANCA_CARTEIRA");
    c.Carteira = CarteiraBoleto(ca);

    // 17: amounts.
    const double valor = l.numero("VALOR");
    c.ValorDocumento = Currency::FromDouble(valor);
    // For OpcaoValor 2 the amount already includes interest, fine and deductions, so discount and
    // daily interest stay off the slip.
    if (OpcaoValor != 2) {
        const bool abatimento = Metodo_Faturamento == QLatin1String("METODO_C")
                                || Metodo_Faturamento == QLatin1String("METODO_H")
                                || Metodo_Faturamento == QLatin1String("METODO_E");
        // Methods C, H and E print VALOR_DESCONTO as a rebate, the others as a discount with its
        // limit date. Among the three, only E also carries a date.
        if (abatimento) {
            c.ValorAbatimento = Currency::FromDouble(l.numero("VALOR_DESCONTO"));
            if (Metodo_Faturamento == QLatin1String("METODO_E"))
                c.DataAbatimento = l.data("DATA_DESCONTO");
        } else {
            c.DataDesconto = l.data("DATA_DESCONTO");
            c.ValorDesconto = Currency::FromDouble(l.numero("VALOR_DESCONTO"));
        }
        const double mora = l.numero("MORA_DIARIA");
        // Under Calculo_Mora METODO_C the column is a daily percentage and is turned into money:
        // 0.2 on a title of 1500 gives 0.2 / 100 × 1500 = 3.00. Otherwise it is already an amount.
        c.ValorMoraJuros = Currency::FromDouble(Calculo_Mora == QLatin1String("METODO_C") ? mora / 100 * valor : mora);
    }

    // 18: the observation template.
    c.GeraObsevacaoPadraoVariaveis = 0;
    c.Instrucoes.clear();
    // The template is the correspondent's when there is one, since its bank code takes the place
    // of the title's.
    const QString bancoObservacao = conta.BancoCorrespondente.isEmpty() ? FloatToStr(Codigo_Banco) : conta.BancoCorrespondente;
    if (!abertaCom(Q_Observacao_Banco, {{"BANCO", bancoObservacao}, {"SEQUENCIAL_CONTA_CORRENTE", contaDefault}})) {
        Q_Observacao_Banco.Close();
        Q_Observacao_Banco.ParamByName(QStringLiteral("BANCO")).SetAsString(bancoObservacao);
        Q_Observacao_Banco.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetValue(contaDefault);
        Q_Observacao_Banco.Open();
    }
    QString observacao;
    const bool temModelo = !Q_Observacao_Banco.Eof() && !Q_Observacao_Banco.FieldByName(QStringLiteral("OBSERVACAO_BOLETO")).IsNull();
    if (temModelo) {
        // Puts a blank line above the template's text, except for correspondent "320".
        if (conta.BancoCorrespondente != QLatin1String("320"))
            c.Instrucoes.append(QStringLiteral("  "));
        const int gerar = Q_Observacao_Banco.FieldByName(QStringLiteral("GERAR_OBS_PADRAO_VARIAVEIS")).AsInteger();
        c.GeraObsevacaoPadraoVariaveis = gerar;
        const QString modelo = Q_Observacao_Banco.FieldByName(QStringLiteral("OBSERVACAO_BOLETO")).AsString();
        // Looked up in the raw template, because after the replacement the placeholders are gone.
        ObservacaoValorAbatimento = modelo.contains(QLatin1String("<valor abatimento>")) ? 1 : 0;
        ObservacaoDiasProtesto = modelo.contains(QLatin1String("<dias protesto>")) ? 1 : 0;
        const QString t = ObservacaoComVariaveis(modelo, gerar, OpcaoValor);
        c.Instrucoes.append(t);
        // Kept without the blank line, as this is the text from which the stored lines are cut.
        observacao = t;
    }

    // 19: kind of document.
    const QString especie = l.texto("ESPECIE_BOLETO").trimmed();
    // Any other kind leaves the default of the fresh slip.
    if (especie == QLatin1String("DM"))
        c.EspecieDocumento = edDuplicataMercantil;
    else if (especie == QLatin1String("DMI"))
        c.EspecieDocumento = edDuplicataMercantialIndicacao;

    // 20-21: the billing method's lines.
    TLinhasMetodoEntrada me;
    me.MetodoFaturamento = Metodo_Faturamento;
    me.CodigoBanco = Codigo_Banco;
    me.BancoCorrespondente = conta.BancoCorrespondente;
    me.EmpresaLocal = l.numero("EMPRESA_LOCAL");
    me.Valor = valor;
    me.Multa = l.numero("MULTA");
    me.OpcaoValor = OpcaoValor;
    me.TemModelo = temModelo;
    me.CgcCedente = Q_DadosCedente.Eof() ? QString() : Q_DadosCedente.FieldByName(QStringLiteral("CGC")).AsString();
    me.CodigoClienteRepresentante = l.texto("CODIGO_CLIENTE_REPRESENTANTE");
    me.NotaSaida = l.numero("NOTA_SAIDA");
    const TLinhasMetodo metodo = direta ? LinhasMetodoImpressaoDireta(me) : LinhasMetodoFaturamento(me);
    // Comes after the row's kind of document and so wins over DM and DMI.
    if (metodo.EspecieFatura)
        c.EspecieDocumento = edFatura;
    c.Instrucoes.append(metodo.Linhas);

    // 22: payer.
    c.Sacado.Nome = l.texto("NOME_CLIENTE");
    // A person's document is printed as stored; every other type counts as a company and goes
    // through the 15-digit format.
    if (l.texto("TIPO_INSCRICAO") == QLatin1String("F")) {
        c.Sacado.TipoInscricao = tiPessoaFisica;
        c.Sacado.NumeroCPFCGC = l.texto("CNPJ_CLIENTE");
    } else {
        c.Sacado.TipoInscricao = tiPessoaJuridica;
        c.Sacado.NumeroCPFCGC = FormataDocumento15(l.texto("CNPJ_CLIENTE"));
    }
    c.Sacado.Endereco.Rua = l.texto("ENDERECO");
    c.Sacado.Endereco.CEP = l.texto("CEP").left(8);
    c.Sacado.Endereco.Bairro = l.texto("BAIRRO");
    c.Sacado.Endereco.Cidade = l.texto("CIDADE");
    c.Sacado.Endereco.Estado = l.texto("UF").left(2);

    // 23-25
    const bool abatimentoNoBoleto =
        !Q_Parametros.Eof() && Q_Parametros.FieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")).AsInteger() == 1;
    // When the template itself contains the rebate placeholder, the amount is left at 0 here so
    // that the rebate is not stated twice. It also needs the company's switch set to 1.
    c.DescontoAbatimento = Currency::FromDouble(abatimentoNoBoleto && ObservacaoValorAbatimento == 0
                                                    ? l.numero("DESCONTO_ABATIMENTO") : 0.0);
    // The guarantor is filled whenever a correspondent bank exists, even with the print switch
    // off.
    if (!Banco_Correspondente.isNull() || l.inteiro("IMPRIME_SACADOR_AVALISTA") == 1) {
        c.SacadoAvalista.Nome = l.texto("SACADOR_AVALISTA");
        c.SacadoAvalista.NumeroCPFCGC = FormataCNPJAvalista(l.texto("SACADOR_AVALISTA_CNPJ"));
    }
    if (direta) {
        // Direct printing takes the delivery receipt switch of each title's company.
        Q_ParametrosFinanceiro.Close();
        Q_ParametrosFinanceiro.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(l.numero("CODIGO_EMPRESA"));
        Q_ParametrosFinanceiro.Open();
    }
    // Without a parameter row the slip keeps its own default.
    if (!Q_ParametrosFinanceiro.Eof())
        c.ImprimeComprovanteEntrega =
            Q_ParametrosFinanceiro.FieldByName(QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA")).AsInteger() == 1 ? aSim : aNao;

    // 26: the eight stored lines.
    if (direta)
        return {};
    // The template's text takes precedence. The instruction list, including the billing method's
    // lines, is stored only when that text is blank, although the slip itself carries both.
    return LinhasInstrucaoBoleto(observacao, c.Instrucoes);
}
