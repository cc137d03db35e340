/*
 * Holds the checks and lookups behind the manifest's contractors, CIOT, insurance and freight
 * payment data, apart from any dialog. Checks that return an optional give an empty one when the
 * input is accepted and otherwise the first refusal met, so the order of the tests decides which
 * message the user sees. Duplicate and total checks query the stored rows through small local
 * helpers, so they judge only what the database returns at that moment, not edits still held on
 * screen. Amounts are compared in cents. Apart from the removal of a payment's children at the
 * end, the SQL here only reads.
 */
#include "mdfe/core/ComercialMDFe.h"

#include "framework/core/U_RotinasBD.h"
#include "platform/core/TField.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <cmath>

namespace ComercialMDFe {

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

// Texts kept under the TF_MDFeDetalhe context of the translation files.
struct TextosEditor
{
    // The macro gives the struct a static tr() that looks texts up under the class name written
    // here. Changing that name, or a message's source text, detaches the messages from their
    // translations.
    Q_DECLARE_TR_FUNCTIONS(TF_MDFeDetalhe)
};

// Texts kept under the TF_PagamentoFreteMDFe_Detalhe context of the translation files.
struct TextosPagamento
{
    Q_DECLARE_TR_FUNCTIONS(TF_PagamentoFreteMDFe_Detalhe)
};

// Empty after cutting blanks, as the editor's checks judge typed text.
bool vazio(const QVariant &v)
{
    return VariantText::IsNull(v) || VariantText::AsString(v).trimmed().isEmpty();
}

// Money compared in whole cents, so that 1000.00 - 999.99 is exactly 0.01.
qlonglong centavos(double valor)
{
    // Rounding is needed because a product can land just below the whole cent: 19.99 * 100 gives
    // 1998.9999999999998, which truncation would turn into 1998 instead of 1999.
    return std::llround(valor * 100.0);
}

// Accepts a difference of one cent either way, which leaves room for amounts split by division.
// 100.00 against three parts of 33.33 compares 10000 with 9999 and passes; against 99.98 the
// difference is 2 and it fails.
bool dentroDaTolerancia(double a, double b)
{
    return std::llabs(centavos(a) - centavos(b)) <= 1;
}

// Binds trimmed text, or null when nothing but blanks was given. In SQL an equality with null is
// never true, so an empty value matches no row, not even one whose column is null.
void bindTexto(TQuery &q, const QString &nome, const QVariant &valor)
{
    if (vazio(valor))
        q.ParamByName(nome).SetValue(QVariant());
    else
        q.ParamByName(nome).SetAsString(VariantText::AsString(valor).trimmed());
    // Set in both branches, so that the parameter is declared as text even when it holds null and
    // has no value to show its type.
    q.ParamByName(nome).SetDataType(TFieldType::ftString);
}

// Whether the query, with the parameters bind sets, returns any row.
template <typename Bind>
bool existe(const QString &sql, Bind &&bind)
{
    TQuery q(kDataBase);
    q.SQL.SetText(sql);
    // The parameters must be bound after the SQL text is set and before the query opens.
    bind(q);
    q.Open();
    return !q.IsEmpty();
}

// Expects SQL that yields one aggregate value and names its parameter id. The callers wrap the sum
// in coalesce, so a payment without children gives a row holding 0 rather than null.
double somaFilhos(const QString &sql, double idPagamento)
{
    TQuery q(kDataBase);
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("id")).SetAsFloat(idPagamento);
    q.Open();
    return q.Fields(0).AsFloat();
}

} // namespace

// 9999999999999.99 still fits, while 10000000000000.00 and its negative do not.
bool ValorContratoCabe(double valor)
{
    // The column is numeric(15,2): thirteen integer digits whatever the
    // sign, so the bound is on the absolute value rounded to cents.
    return std::fabs(std::round(valor * 100.0) / 100.0) < 1e13;
}

// Contract number and value go together: both blank or both filled is accepted, and one alone is
// refused with a code that tells which is missing. The size of the value is not checked here.
std::optional<TRecusa> ValidarContratoContratante(const QVariant &numeroContrato, const QVariant &valor)
{
    const bool semNumero = vazio(numeroContrato);
    const bool semValor = vazio(valor);
    if (semNumero && semValor)
        return std::nullopt;
    if (semNumero)
        return TRecusa{4, TextosEditor::tr("Atenção! É obrigatório o preenchimento do \"Nº Contrato\" quando  \"Valor Global Contrato\" for informado. Por favor Verificar! "), true};
    if (semValor)
        return TRecusa{5, TextosEditor::tr("Atenção! É obrigatório o preenchimento do \"Valor Global Contrato\" quando \"Nº Contrato\" for informado. Por favor Verificar! "), true};
    return std::nullopt;
}

// Requires a name and at least one of the three documents; the contract data is optional. Only
// blankness is tested for the documents, not their check digits.
std::optional<TRecusa> ValidarContratante(const TContratante &c)
{
    if (vazio(c.nome))
        return TRecusa{1, TextosEditor::tr("Atenção! É obrigatório o preenchimento do \"Nome\" do Contratante. Por favor Verificar! "), false};
    if (vazio(c.cnpj) && vazio(c.cpf) && vazio(c.idEstrangeiro))
        return TRecusa{2, TextosEditor::tr("Atenção! É obrigatório o preenchimento do Documento do Contratante(CNPJ ou CPF ou ID Estrangeiro) . Por favor Verificar! "), false};
    // Leaves before the conversion to a number below, which is thus reached only with both
    // contract fields filled.
    if (vazio(c.numeroContrato) && vazio(c.valorGlobalContrato))
        return std::nullopt;
    if (auto r = ValidarContratoContratante(c.numeroContrato, c.valorGlobalContrato))
        return r;
    if (!ValorContratoCabe(VariantText::AsFloat(c.valorGlobalContrato)))
        return TRecusa{6, TextosEditor::tr("Atenção! O valor do campo \"Valor Global Contrato\" é maior que o permitido [15 posições, sendo 13 inteiras e 2 decimais]. Por favor Verificar! "), true};
    return std::nullopt;
}

// A null registration counts as not existing and runs no query. Otherwise it is compared as a
// number within the one manifest.
bool ExisteCiot(qlonglong idMdfe, const QVariant &registroCiot)
{
    if (VariantText::IsNull(registroCiot))
        return false;
    return existe(QStringLiteral(
        "select 1 from kaldo_fis.mdfe_ciot where id_mdfe = :id_mdfe and registro_ciot = :registro_ciot"),
                  [&](TQuery &q) {
        q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
        q.ParamByName(QStringLiteral("registro_ciot")).SetAsFloat(VariantText::AsFloat(registroCiot));
    });
}

// When several insurance rows share the policy number, the lowest id wins, so repeated calls give
// the same row. A blank policy number is bound as null and finds nothing.
std::optional<qlonglong> SeguroDaApolice(qlonglong idMdfe, const QVariant &numeroApolice)
{
    TQuery q(kDataBase);
    q.SQL.SetText(QStringLiteral(
        "select id_mdfe_seguro from kaldo_fis.mdfe_seguro\n"
        " where id_mdfe = :id_mdfe and numero_apolice = :numero_apolice\n"
        " order by id_mdfe_seguro limit 1"));
    q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    bindTexto(q, QStringLiteral("numero_apolice"), numeroApolice);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return q.Fields(0).AsLargeInt();
}

bool ExisteAverbacao(qlonglong idSeguro, const QVariant &numeroAverbacao)
{
    return existe(QStringLiteral(
        "select 1 from kaldo_fis.mdfe_seguro_averbacao\n"
        " where id_mdfe_seguro = :id_mdfe_seguro and numero_averbacao = :numero_averbacao"),
                  [&](TQuery &q) {
        q.ParamByName(QStringLiteral("id_mdfe_seguro")).SetAsLargeInt(idSeguro);
        bindTexto(q, QStringLiteral("numero_averbacao"), numeroAverbacao);
    });
}

// One equal document is enough for a match. With only the CPF filled, the other two comparisons
// are against null and cannot match, so contractors that merely lack a CNPJ are not taken for
// duplicates. With all three blank the result is false.
bool ExisteContratante(qlonglong idMdfe, const QVariant &cnpj, const QVariant &cpf, const QVariant &idEstrangeiro)
{
    return existe(QStringLiteral(
        "select 1 from kaldo_fis.mdfe_contratante\n"
        " where id_mdfe = :id_mdfe\n"
        "   and (cnpj_contratante = :cnpj or cpf_contratante = :cpf or id_estrangeiro = :id_estrangeiro)"),
                  [&](TQuery &q) {
        q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
        bindTexto(q, QStringLiteral("cnpj"), cnpj);
        bindTexto(q, QStringLiteral("cpf"), cpf);
        bindTexto(q, QStringLiteral("id_estrangeiro"), idEstrangeiro);
    });
}

// Codes 1 and 4 share one text, as do 2 and 5. Null or any other code gives an empty optional,
// which the caller must handle before using the text.
std::optional<QString> DescricaoResponsavel(const QVariant &responsavelSeguro)
{
    if (VariantText::IsNull(responsavelSeguro))
        return std::nullopt;
    switch (VariantText::AsInteger(responsavelSeguro)) {
    case 1:
    case 4:
        return QCoreApplication::translate("TF_MDFeDetalheSeguro", "Emitente do MDF-e");
    case 2:
    case 5:
        return QCoreApplication::translate("TF_MDFeDetalheSeguro", "Tomador de Serviço");
    default:
        return std::nullopt;
    }
}

QString InformacaoComAverbacao(const QString &informacao, const QVariant &numeroAverbacao)
{
    const QString numero = VariantText::AsString(numeroAverbacao);
    // This all-zero text acts as a marker that leaves the information unchanged. The comparison is
    // exact, so zeros of another length are appended like any other number.
    if (numero == QLatin1String("00000000000000000000"))
        return informacao;
    return informacao + QStringLiteral(" NUMERO DE AVERBACAO: ") + numero;
}

// Only blank input is refused; the all-zero number that InformacaoComAverbacao leaves out passes
// here.
std::optional<QString> ValidarAverbacao(const QVariant &numeroAverbacao)
{
    if (vazio(numeroAverbacao))
        return QCoreApplication::translate("TF_MDFeDetalheSeguro", "Atenção! É obrigatório informar a averbação!");
    return std::nullopt;
}

// Tests run from the missing basic fields through the bank data to the contract value, and the
// first failure returns. Later tests rely on the combinations already turned away by earlier ones.
std::optional<TRecusa> ValidarPagamentoFrete(const TPagamentoFrete &p)
{
    if (vazio(p.idResponsavelPagamento))
        return TRecusa{1, TextosEditor::tr("É necessário informar o Responsável Pagamento. Por favor, verifique!")};
    if (vazio(p.tipoPagamento))
        return TRecusa{2, TextosEditor::tr("É necessário informar o Tipo do Pagamento. Por favor, verifique!")};
    if (vazio(p.valorTotalFrete))
        return TRecusa{3, TextosEditor::tr("É necessário informar o Valor Total do Frete. Por favor, verifique!")};
    const bool semBanco = vazio(p.codigoBanco);
    const bool semAgencia = vazio(p.agencia);
    const bool semCnpj = vazio(p.cnpjEpef);
    const bool semPix = vazio(p.chavePix);
    // A PIX key alone does not satisfy this test: one of bank, branch or CNPJ must be present as
    // well.
    if (semBanco && semAgencia && semCnpj)
        return TRecusa{4, TextosEditor::tr("É necessário informar o CNPJ da IPEF. Por favor, verifique!")};
    if (!semBanco && !semAgencia && !semCnpj)
        return TRecusa{5, TextosEditor::tr("Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" não forem informados. ")};
    // Without a PIX key or CNPJ, bank and branch are both needed: a bank alone gives refusal 8, a
    // branch alone refusal 7. A filled CNPJ skips both tests and meets its own PIX rule next.
    if (semPix) {
        if (semBanco && semCnpj)
            return TRecusa{7, TextosEditor::tr("É obrigatório informar o Código do Banco. Por favor, verifique!")};
        if (semAgencia && semCnpj)
            return TRecusa{8, TextosEditor::tr("É obrigatório informar a Agência. Por favor, verifique!")};
    }
    if (!semCnpj && semPix)
        return TRecusa{9, TextosEditor::tr("Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\".")};
    if (!semCnpj && !CNPJValido(VariantText::AsString(p.cnpjEpef)))
        return TRecusa{10, TextosEditor::tr("CNPJ Inválido. Por favor, verifique!")};
    if (VariantText::IsNull(p.valorContrato))
        return TRecusa{11, TextosEditor::tr("É necessário informar o Valor Contrato. Por favor, verifique!")};
    // Written as a negation so that a value that is not a number is refused along with zero and
    // negatives.
    if (!(VariantText::AsFloat(p.valorContrato) > 0))
        return TRecusa{12, TextosEditor::tr("É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!")};
    return std::nullopt;
}

// The first flag needs only a closing status of "A" and an editor that is not read-only. The other
// two also need a row to act on.
TBotoesPagamento BotoesPagamento(const QVariant &situacaoFechamento, bool somenteLeitura, bool possuiLinhas)
{
    const bool aberto = !somenteLeitura && VariantText::AsString(situacaoFechamento) == QLatin1String("A");
    return TBotoesPagamento{aberto, aberto && possuiLinhas, aberto && possuiLinhas};
}

bool ValidarValorComponentes(double idPagamento, double valorContrato)
{
    const double soma = somaFilhos(QStringLiteral(
        "select coalesce(sum(valor_componente), 0) from kaldo_fis.mdfe_componentes_pag_frete\n"
        " where id_mdfe_pagamento_frete = :id"), idPagamento);
    return dentroDaTolerancia(valorContrato, soma);
}

// For a payment type other than 1 the answer is true without a query, meaning that no instalment
// is required, not that one exists.
bool PossuiParcelas(double idPagamento, double tipoPagamento)
{
    if (tipoPagamento != 1)
        return true;
    return existe(QStringLiteral(
        "select 1 from kaldo_fis.mdfe_pagamento_prazo where id_mdfe_pagamento_frete = :id limit 1"),
                  [&](TQuery &q) {
        q.ParamByName(QStringLiteral("id")).SetAsFloat(idPagamento);
    });
}

// For type 1 the instalments and the advance together must reach the contract value: three
// instalments of 300.00 and an advance of 100.00 match 1000.00. Other types pass unchecked.
bool ValidarValorParcelas(double idPagamento, double tipoPagamento, double valorContrato, double valorAdiantamento)
{
    if (tipoPagamento != 1)
        return true;
    const double soma = somaFilhos(QStringLiteral(
        "select coalesce(sum(valor_contrato), 0) from kaldo_fis.mdfe_pagamento_prazo\n"
        " where id_mdfe_pagamento_frete = :id"), idPagamento);
    return dentroDaTolerancia(valorContrato, soma + valorAdiantamento);
}

// Combines the three checks on stored children. Presence is tested before the sum, so a term
// payment without instalments gets the more specific message. For types other than 1 only the
// component total can refuse.
std::optional<QString> ValidarFechamentoPagamento(double idPagamento, double tipoPagamento,
                                                  double valorContrato, double valorAdiantamento)
{
    if (!ValidarValorComponentes(idPagamento, valorContrato))
        return TextosPagamento::tr("O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!");
    if (!PossuiParcelas(idPagamento, tipoPagamento))
        return TextosPagamento::tr("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!");
    if (!ValidarValorParcelas(idPagamento, tipoPagamento, valorContrato, valorAdiantamento))
        return TextosPagamento::tr("Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!");
    return std::nullopt;
}

// Refuses a date when another instalment of the same payment falls later. With 10 January and 10
// February stored, a new 20 January fails, while a new 10 February passes because equal dates are
// allowed. The instalment's own row is left out, so its old date does not count against it. A
// payment id of zero or less passes without a query.
bool ValidarVencimentoParcela(double idPagamento, double idParcela, const QDateTime &vencimento)
{
    if (idPagamento <= 0)
        return true;
    return !existe(QStringLiteral(
        "select 1 from kaldo_fis.mdfe_pagamento_prazo\n"
        " where id_mdfe_pagamento_frete = :id_pagamento\n"
        "   and id_mdfe_pagamento_prazo <> :id_parcela\n"
        "   and data_vencimento > :vencimento limit 1"),
                   [&](TQuery &q) {
        q.ParamByName(QStringLiteral("id_pagamento")).SetAsFloat(idPagamento);
        q.ParamByName(QStringLiteral("id_parcela")).SetAsFloat(idParcela);
        q.ParamByName(QStringLiteral("vencimento")).SetAsDateTime(vencimento);
    });
}

// A description is demanded only for type 99. A zero or negative amount is not refused here,
// unlike in ValidarParcela.
std::optional<QString> ValidarComponente(const QVariant &tipo, const QVariant &valor, const QVariant &descricao)
{
    if (VariantText::IsNull(tipo))
        return TextosPagamento::tr("É necessário informar o Tipo do Componente. Por favor, verifique!");
    if (VariantText::IsNull(valor))
        return TextosPagamento::tr("É necessário informar o Valor do Componente. Por favor, verifique!");
    if (VariantText::AsInteger(tipo) == 99 && vazio(descricao))
        return TextosPagamento::tr("É necessário informar a Descrição. Por favor, verifique!");
    return std::nullopt;
}

std::optional<QString> ValidarParcela(double idPagamento, double idParcela, const QVariant &vencimento,
                                      const QVariant &vencimentoLido, const QVariant &valor)
{
    if (VariantText::IsNull(vencimento))
        return TextosPagamento::tr("É necessário informar a Data de Vencimento. Por favor, verifique!");
    if (VariantText::IsNull(valor))
        return TextosPagamento::tr("É necessário informar o Valor Parcela. Por favor, verifique!");
    if (!(VariantText::AsFloat(valor) > 0))
        return TextosPagamento::tr("O Valor Parcela deve ser maior que Zero. Por favor, verifique!");
    const QDateTime data = VariantText::AsDateTime(vencimento);
    // The order is checked only when the date is new or differs from the one read. Otherwise
    // changing just the amount of an early instalment would be refused because later ones already
    // exist.
    if ((VariantText::IsNull(vencimentoLido) || VariantText::AsDateTime(vencimentoLido) != data)
        && !ValidarVencimentoParcela(idPagamento, idParcela, data))
        return TextosPagamento::tr("A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!");
    return std::nullopt;
}

// Deletes the components and instalments but leaves the payment row itself in place. It opens no
// transaction of its own, so treating both deletes as one unit is up to the caller. A payment
// without children is no error.
void ExcluirDetalhesPagamentoFrete(qlonglong idPagamento)
{
    for (const char *sql : {"delete from kaldo_fis.mdfe_componentes_pag_frete where id_mdfe_pagamento_frete = :id",
                            "delete from kaldo_fis.mdfe_pagamento_prazo where id_mdfe_pagamento_frete = :id"}) {
        TQuery q(kDataBase);
        q.SQL.SetText(QString::fromLatin1(sql));
        q.ParamByName(QStringLiteral("id")).SetAsLargeInt(idPagamento);
        q.ExecSQL();
    }
}

} // namespace ComercialMDFe
