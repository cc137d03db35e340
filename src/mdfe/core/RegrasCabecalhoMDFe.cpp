/*
 * Fills in the header of a new manifest and checks a header before it is accepted.
 * VerificaCabecalhoMDFe gets what it needs from the registers through a TFontesCabecalhoMDFe, so
 * the same rules run against two sources. The base source asks the database on every call;
 * TFontesListaMDFe loads the answers for a whole list in its constructor and falls back on the
 * base source for what it didn't load. A refusal is thrown as ERecusaCabecalhoMDFe at the first
 * rule that fails.
 */
#include "mdfe/core/RegrasCabecalhoMDFe.h"

#include "framework/core/DataHoraServidor.h"
#include "framework/core/U_RotinasBD.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/core/TDataSet.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QSet>

namespace {

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(TF_MDFe)
};

// Blank text counts as empty, so a field holding nothing but spaces is treated like one never
// filled.
bool vazio(const QVariant &v)
{
    return VariantText::IsNull(v) || VariantText::AsString(v).trimmed().isEmpty();
}

// Makes one text parameter out of any quantity of numbers, for string_to_array to take apart on
// the server: 3 and 15 become "3,15". The order of the list is kept, which the product query
// depends on.
QString listaNumeros(const QList<qlonglong> &numeros)
{
    QStringList texto;
    texto.reserve(numeros.size());
    for (qlonglong n : numeros)
        texto << QString::number(n);
    return texto.join(QLatin1Char(','));
}

} // namespace

// The leading :: is essential: without it the name would resolve to this method and call itself
// without end.
int TFontesCabecalhoMDFe::EntidadeAtiva(double idEntidade)
{
    return ::EntidadeAtiva(idEntidade);
}

// A code with no register row gives nullopt. For a product that exists this makes three searches,
// key, GTIN and description, which is the cost per row that TFontesListaMDFe avoids. The company
// matters for the GTIN alone.
std::optional<TFontesCabecalhoMDFe::Produto> TFontesCabecalhoMDFe::ProdutoPredominante(double codigoEmpresa,
                                                                                        double codigoProduto)
{
    const QVariant sequencial = BuscaCampo(QStringLiteral("KALDO_VEN.PRODUTO PR"), QStringLiteral("PR.SEQUENCIAL_PRODUTO"),
                                           QStringLiteral("PR.CODIGO_PRODUTO"), QString(), codigoProduto);
    if (VariantText::IsNull(sequencial))
        return std::nullopt;
    Produto p;
    p.sequencial = sequencial;
    p.gtin = BuscaGTINProduto(int(codigoEmpresa), int(codigoProduto));
    p.descricao = BuscaCampo(QStringLiteral("KALDO_VEN.PRODUTO PR"), QStringLiteral("PR.DESCRICAO"),
                             QStringLiteral("PR.CODIGO_PRODUTO"), QString(), codigoProduto);
    return p;
}

// Walks the list once to collect the distinct issuers and company and product pairs, then runs at
// most two queries for all of them. The answers are a picture of that moment: a register changed
// later is not seen by this object.
TFontesListaMDFe::TFontesListaMDFe(const TDataSet &lista)
{
    // A list without one of these columns is accepted: the part that needs it is skipped, and
    // later questions go to m_banco.
    const TField *emitente = lista.FindField(QStringLiteral("EMITENTE_ID_ENTIDADE"));
    const TField *empresa = lista.FindField(QStringLiteral("CODIGO_EMPRESA"));
    const TField *produto = lista.FindField(QStringLiteral("CODIGO_PRODUTO"));
    // Sets, so repeated values are asked for once: 200 rows from 3 issuers send 3 ids.
    QSet<qlonglong> emitentes;
    QSet<QPair<qlonglong, qlonglong>> produtos;
    const int linhas = lista.RecordCount();
    for (int i = 0; i < linhas; ++i) {
        if (emitente) {
            // Reads by row index, so the list's current row stays where the user left it.
            const QVariant id = lista.ValueAt(i, emitente->Index());
            if (!VariantText::IsNull(id))
                emitentes.insert(VariantText::AsLargeInt(id));
        }
        if (empresa && produto) {
            const QVariant codigo = lista.ValueAt(i, produto->Index());
            if (!vazio(codigo))
                produtos.insert({VariantText::AsLargeInt(lista.ValueAt(i, empresa->Index())), VariantText::AsLargeInt(codigo)});
        }
    }
    if (!emitentes.isEmpty()) {
        TQuery q;
        // An id the register doesn't have gives no row and stays out of m_ativa, so EntidadeAtiva
        // will ask the database about it.
        q.SQL.SetText(QStringLiteral("select id_entidade, ativa from kaldo_ven.entidade"
                                     " where id_entidade = any (string_to_array(:ids, ',')::numeric[])"));
        q.ParamByName(QStringLiteral("ids")).SetAsString(listaNumeros(emitentes.values()));
        q.Open();
        for (; !q.Eof(); q.Next())
            m_ativa.insert(q.Fields(0).AsLargeInt(), q.Fields(1).AsInteger());
        q.Close();
    }
    if (!produtos.isEmpty()) {
        QList<qlonglong> empresas;
        QList<qlonglong> codigos;
        // The two lists are filled in the same pass because the server pairs them by position: (1,
        // 50) and (2, 70) travel as "1,2" and "50,70".
        for (const auto &par : std::as_const(produtos)) {
            empresas << par.first;
            codigos << par.second;
            // Every pair starts as "no such product" and is overwritten when the query finds it. A
            // code that doesn't exist is thus a stored answer and isn't searched again for each
            // row.
            m_produtos.insert(par, std::nullopt);
        }
        TQuery q;
        // unnest with two arrays sets them side by side, one row per pair. The lateral select with
        // limit 1 gives at most one product per pair, and the cross join drops pairs without any.
        // The GTIN comes from the same server function BuscaGTINProduto calls, so both sources
        // agree.
        q.SQL.SetText(QStringLiteral(
            "select p.empresa, p.produto, pr.sequencial_produto, pr.descricao,"
            "       kaldo_fis_pkg_mdfe.busca_gtin_produto(p.empresa, p.produto) gtin"
            "  from unnest(string_to_array(:empresas, ',')::numeric[], string_to_array(:produtos, ',')::numeric[])"
            "       as p (empresa, produto)"
            "  cross join lateral (select x.sequencial_produto, x.descricao"
            "                        from kaldo_ven.produto x"
            "                       where x.codigo_produto = p.produto"
            "                       limit 1) pr"));
        q.ParamByName(QStringLiteral("empresas")).SetAsString(listaNumeros(empresas));
        q.ParamByName(QStringLiteral("produtos")).SetAsString(listaNumeros(codigos));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            Produto p;
            p.sequencial = q.Fields(2).Value();
            p.descricao = q.Fields(3).Value();
            p.gtin = q.Fields(4).AsString();
            // The key is built from the company and product the query sends back, which are the
            // values that went in, so it meets the entry made above.
            m_produtos.insert({q.Fields(0).AsLargeInt(), q.Fields(1).AsLargeInt()}, p);
        }
        q.Close();
    }
}

int TFontesListaMDFe::EntidadeAtiva(double idEntidade)
{
    const auto it = m_ativa.constFind(qlonglong(idEntidade));
    return it != m_ativa.cend() ? *it : m_banco.EntidadeAtiva(idEntidade);
}

// Two kinds of absence are told apart: a pair that was loaded and found no product returns the
// stored nullopt, while a pair never loaded goes to the database.
std::optional<TFontesCabecalhoMDFe::Produto> TFontesListaMDFe::ProdutoPredominante(double codigoEmpresa,
                                                                                    double codigoProduto)
{
    const auto it = m_produtos.constFind({qlonglong(codigoEmpresa), qlonglong(codigoProduto)});
    return it != m_produtos.cend() ? *it : m_banco.ProdutoPredominante(codigoEmpresa, codigoProduto);
}

// The columns VerificaCabecalhoMDFe reads or writes by name. It finds them with FieldByName, so a
// column added to a rule there belongs in this list too.
QStringList ColunasVerificacaoCabecalhoMDFe()
{
    return {QStringLiteral("SITUACAO_FECHAMENTO"), QStringLiteral("EMITENTE_ID_ENTIDADE"), QStringLiteral("CODIGO_EMPRESA"),
            QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("SQ_PRODUTO_PREDOMINANTE"), QStringLiteral("GTIN"),
            QStringLiteral("PRODUTO_PREDOMINANTE"), QStringLiteral("ID_CLASSIFICACAO_FISCAL"), QStringLiteral("TIPO_CARGA"),
            QStringLiteral("CEP_INICIAL"), QStringLiteral("CEP_FINAL")};
}

// Just sets fields: putting the dataset in insert mode and posting the row are left to the caller.
// The environment is checked last, so when that refusal is thrown the other fields are already
// filled and the row still has to be discarded or corrected.
void PreencheNovoMDFe(TDataSet &m, const QVariant &codigoEmpresa)
{
    auto campo = [&m](const char *nome) -> TField & { return m.FieldByName(QString::fromLatin1(nome)); };
    campo("ID_MDFE").SetValue(ProximoSequencial(QStringLiteral("kaldo_fis.sq_mdfe")));
    campo("CODIGO_EMPRESA").SetValue(codigoEmpresa);
    campo("ORIGEM").SetValue(QStringLiteral("M"));
    // "A" is the state PodeGravar asks for and "D" the situation the delete rule accepts, so a new
    // manifest can be edited and deleted.
    campo("SITUACAO_FECHAMENTO").SetValue(QStringLiteral("A"));
    campo("SITUACAO_MDFE").SetValue(QStringLiteral("D"));
    campo("TIPO_EMITENTE").SetValue(1);
    campo("ESPECIE").SetValue(QStringLiteral("MDF"));
    // In the list these captions are computed by the select. A row that hasn't been read from it
    // needs them set by hand, with the same words the select would give.
    campo("SITUACAO_DESCRICAO").SetValue(Textos::tr("Aberto"));
    campo("SELECAO").SetValue(0);
    campo("DATA_EMISSAO").SetValue(DataHoraServidor());
    campo("MODALIDADE_TRANSPORTE").SetValue(1);
    campo("FORMA_EMISSAO").SetValue(1);
    campo("DESC_FORMA_EMISSAO").SetValue(Textos::tr("Normal"));
    campo("PROCESSO_EMISSAO").SetValue(0);
    campo("PROCESSO_EMISSAO_VERSAO").SetValue(QStringLiteral("3.00"));
    campo("DATA_CRIACAO").SetValue(DataHoraServidor());
    // Copied from the issue date instead of asking the server again, so the two are equal to the
    // instant.
    campo("DATA_SAIDA").SetValue(campo("DATA_EMISSAO").Value());
    campo("USUARIO_CRIACAO").SetValue(UsuarioBanco());
    // Totals start at 0 rather than null.
    for (const char *total : {"TOTAL_QUANTIDADE_CTE", "TOTAL_QUANTIDADE_CT", "TOTAL_QUANTIDADE_NFE", "TOTAL_QUANTIDADE_NF",
                              "TOTAL_VALOR_MERCADORIA_TRANSP", "TOTAL_PESO_BRUTO_CARGA"})
        campo(total).SetValue(0);
    campo("TOTAL_UNIDADE_MEDIDA_CARGA").SetValue(QStringLiteral("01"));
    campo("TIPO_TRANSPORTADOR").SetValue(QStringLiteral("NS"));
    // Depends on CODIGO_EMPRESA having been set above.
    const QVariant ambiente = BuscaCampo(QStringLiteral("kaldo_nfe.parametros"), QStringLiteral("IDENTIFICACAO_AMBIENTE_MDFE"),
                                         QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA").Value());
    if (VariantText::IsNull(ambiente))
        throw ERecusaCabecalhoMDFe(Textos::tr("Atenção! Não foi possível obter a Identificação Ambiente de Transmissão do MDFe! "
                                      "Verifique nos parâmetros."),
                                   TTipoAvisoMDFe::Aviso);
    campo("TIPO_AMBIENTE").SetValue(ambiente);
}

// Writes as well as checks: the product branch changes fields of m, so the row has to be open for
// editing. Those changes come before the later checks, so a refusal over the CEP, for example,
// leaves the product fields already updated.
void VerificaCabecalhoMDFe(TDataSet &m, TFontesCabecalhoMDFe &fontes)
{
    auto campo = [&m](const char *nome) -> TField & { return m.FieldByName(QString::fromLatin1(nome)); };
    // A closed manifest is left alone: nothing is checked and no product field is rewritten.
    if (campo("SITUACAO_FECHAMENTO").AsString() == QLatin1String("F"))
        return;

    const TField &emitente = campo("EMITENTE_ID_ENTIDADE");
    // Refuses on the answer 0 alone. A missing issuer, null or 0, is not this rule's concern and
    // passes.
    if (!emitente.IsNull() && emitente.AsFloat() != 0 && fontes.EntidadeAtiva(emitente.AsFloat()) == 0)
        throw ERecusaCabecalhoMDFe(Textos::tr("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                      "Entidades! "),
                                   TTipoAvisoMDFe::Erro);

    // Three cases. With a code, the register decides and its description replaces whatever was
    // typed. Without a code but with a typed description, the text stays. With neither, the header
    // is refused.
    const QVariant codigoProduto = campo("CODIGO_PRODUTO").Value();
    if (!vazio(codigoProduto)) {
        const auto produto = fontes.ProdutoPredominante(campo("CODIGO_EMPRESA").AsFloat(), VariantText::AsFloat(codigoProduto));
        if (!produto)
            throw ERecusaCabecalhoMDFe(Textos::tr("ATENÇÃO! Produto Predominante não localizado, por favor verifique!"),
                                       TTipoAvisoMDFe::Aviso, true);
        campo("SQ_PRODUTO_PREDOMINANTE").SetValue(produto->sequencial);
        campo("GTIN").SetValue(produto->gtin);
        campo("PRODUTO_PREDOMINANTE").SetValue(produto->descricao);
    } else if (vazio(campo("PRODUTO_PREDOMINANTE").Value())) {
        throw ERecusaCabecalhoMDFe(Textos::tr("ATENÇÃO! É necessário informar o Produto Predominante, por favor verifique."),
                                   TTipoAvisoMDFe::Aviso, true);
    } else {
        // A typed description belongs to no registered product, so a key left over from an earlier
        // choice is removed; GTIN keeps its value.
        campo("SQ_PRODUTO_PREDOMINANTE").Clear();
    }

    const TField &classificacao = campo("ID_CLASSIFICACAO_FISCAL");
    if (classificacao.IsNull() || classificacao.AsFloat() <= 0)
        throw ERecusaCabecalhoMDFe(Textos::tr("Atenção! É Necessário Informar a Classificação Fiscal. Por favor Verifique! "),
                                   TTipoAvisoMDFe::Erro);
    const TField &tipoCarga = campo("TIPO_CARGA");
    if (tipoCarga.IsNull() || tipoCarga.AsFloat() <= 0)
        throw ERecusaCabecalhoMDFe(Textos::tr("Atenção! É Necessário Informar o Tipo Carga. Por favor Verifique! "),
                                   TTipoAvisoMDFe::Erro);
    // Tested on the digits, so a field holding just the mask's punctuation counts as not informed.
    if (SomenteNumeros(campo("CEP_INICIAL").AsString()).isEmpty())
        throw ERecusaCabecalhoMDFe(Textos::tr("Atenção! É Necessário Informar o CEP Inicial. Por favor Verifique! "),
                                   TTipoAvisoMDFe::Erro);
    if (SomenteNumeros(campo("CEP_FINAL").AsString()).isEmpty())
        throw ERecusaCabecalhoMDFe(Textos::tr("Atenção! É Necessário Informar o CEP Final. Por favor Verifique! "),
                                   TTipoAvisoMDFe::Erro);
}

// Returns an empty text when the query gives no row.
QString BuscaGTINProduto(int vCodigoEmpresa, int vCodigoProduto)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("select /*DB# 9944*/ kaldo_fis_pkg_mdfe.busca_gtin_produto(:empresa, :produto) gtin from dual"));
    q.ParamByName(QStringLiteral("empresa")).SetAsInteger(vCodigoEmpresa);
    q.ParamByName(QStringLiteral("produto")).SetAsInteger(vCodigoProduto);
    q.Open();
    const QString gtin = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    return gtin;
}

// Answers just when exactly one company has this number; with none or several the result is a null
// value, so no company is picked by chance. The number is compared as received, so it has to be
// written the way the cgc column stores it.
QVariant EmpresaDoEmitente(const QVariant &emitenteCnpj)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("select codigo_empresa from kaldo_fis.empresa where cgc = :cgc"));
    q.ParamByName(QStringLiteral("cgc")).SetAsString(VariantText::AsString(emitenteCnpj));
    q.Open();
    QVariant empresa;
    if (q.RecordCount() == 1)
        empresa = q.Fields(0).Value();
    q.Close();
    return empresa;
}
