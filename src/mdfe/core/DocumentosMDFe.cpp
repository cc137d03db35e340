/*
 * Checks the document rows of a manifest, finds the CT-e or NF-e behind a row, and imports or
 * removes the documents and drivers of a whole romaneio or trip. A refusal travels as a thrown
 * TDocumentoRecusado; the imports catch it and return it in their result beside the counts of what
 * was already stored. Imported rows run through the same VerificarDocumento as a new row and are
 * inserted one by one, documents before drivers. The imports open no transaction of their own,
 * while each removal runs inside one.
 */
#include "mdfe/core/DocumentosMDFe.h"

#include "framework/core/U_RotinasBD.h"
#include "mdfe/core/MDFeDetalheRegras.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QLocale>

namespace DocumentosMDFe {

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(TF_MDFeDetalhe)
};

// The caller marks the literal with QT_TRANSLATE_NOOP, because the translation tools cannot
// collect a text that reaches tr through a variable. It never returns, so a check further down may
// rely on the earlier ones having passed.
[[noreturn]] void aviso(const char *texto)
{
    throw TDocumentoRecusado(TDocumentoRecusado::Tipo::Aviso, Textos::tr(texto));
}

// Text made only of blanks counts as empty, just like Null.
bool vazio(const QVariant &v)
{
    return VariantText::IsNull(v) || VariantText::AsString(v).trimmed().isEmpty();
}

// Null counts as zero, so one test covers both an id or amount never filled in and one filled with
// 0.
bool zero(const QVariant &v)
{
    return VariantText::IsNull(v) || VariantText::AsFloat(v) == 0;
}

// A value bound with its type even when Null, so the server need not guess.
void bindNumero(TQuery &q, const QString &nome, const QVariant &valor)
{
    // Ids pass through a double here, which holds whole numbers exactly up to 2^53; the bigint
    // casts in the statements turn them back into integers.
    if (VariantText::IsNull(valor))
        q.ParamByName(nome).SetValue(QVariant(QMetaType(QMetaType::Double)));
    else
        q.ParamByName(nome).SetAsFloat(VariantText::AsFloat(valor));
}

// Refuses a document that the manifest already holds, either directly or through its counterpart:
// a CT-e whose NF-e is already listed, or an NF-e carried by a listed CT-e. It returns silently
// when nothing clashes and reads only stored rows, so it must run before the new row is inserted.
void verificarDuplicado(const TDocumento &d)
{
    // Trimmed like the key in the length check, so blanks around the typed key do not hide a
    // stored duplicate.
    const QString chave = VariantText::AsString(d.chaveAcesso).trimmed();
    TQuery q(kDataBase);
    // Example: CT-e 50 carries an NF-e with key K. A stored row of type 1 with id 50 or the same
    // key clashes directly, and a stored row of type 3 with key K clashes because cte_documento
    // lists K under CT-e 50.
    if (d.modeloTipo == CTe) {
        q.SQL.SetText(QStringLiteral(
            "select /*PRG# 9081*/ d.modelo_tipo, d.chave_acesso\n"
            "  from kaldo_fis.mdfe_documento d\n"
            " where d.id_mdfe = :id_mdfe\n"
            "   and ((d.modelo_tipo = 1 and (d.id_cte = :id_documento::bigint or d.chave_acesso = :chave::text))\n"
            "        or (d.modelo_tipo = 3 and d.chave_acesso in (select cd.nfe_chave_acesso\n"
            "                                                       from kaldo_fis.cte_documento cd\n"
            "                                                      where cd.id_cte = :id_documento::bigint)))\n"
            " order by d.id_mdfe_documento\n"
            " limit 1"));
        // When the id is Null the comparisons with it are never true in SQL, so only the key can
        // still find a direct duplicate.
        bindNumero(q, QStringLiteral("id_documento"), d.idCte);
    } else {
        // The mirror of the CT-e search: here the indirect link starts at the stored CT-e rows,
        // whose id_cte leads to the NF-e keys they carry. A stored CT-e row without id_cte cannot
        // match that way, only directly compared rows can.
        q.SQL.SetText(QStringLiteral(
            "select /*PRG# 9082*/ d.modelo_tipo, d.chave_acesso\n"
            "  from kaldo_fis.mdfe_documento d\n"
            " where d.id_mdfe = :id_mdfe\n"
            "   and ((d.modelo_tipo = 3 and (d.id_nota_fiscal = :id_documento::bigint or d.chave_acesso = :chave::text))\n"
            "        or (d.modelo_tipo = 1 and exists (select 1 from kaldo_fis.cte_documento cd\n"
            "                                           where cd.id_cte = d.id_cte\n"
            "                                             and cd.nfe_chave_acesso = :chave::text)))\n"
            " order by d.id_mdfe_documento\n"
            " limit 1"));
        bindNumero(q, QStringLiteral("id_documento"), d.idNotaFiscal);
    }
    q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(d.idMdfe);
    q.ParamByName(QStringLiteral("chave")).SetAsString(chave);
    q.Open();
    if (q.IsEmpty())
        return;
    // The type of the stored row picks the message. The same type as the new document means a
    // plain duplicate; the other type means an indirect link, and the text then names the stored
    // row's key. With several clashes the one with the lowest id_mdfe_documento is reported.
    const int tipo = q.FieldByName(QStringLiteral("modelo_tipo")).AsInteger();
    const QString chaveEncontrada = q.FieldByName(QStringLiteral("chave_acesso")).AsString();
    QString texto;
    if (d.modeloTipo == CTe)
        texto = tipo == CTe ? Textos::tr("Atenção! Este documento ja está vinculado ao MDFe. Por favor, verifique.")
                            : Textos::tr("Atenção! Este CTe contem a NFe Chave ") + chaveEncontrada
                                  + Textos::tr(" e esta por sua vez, ja está vinculada ao MDFe. Por favor, verifique.");
    else
        texto = tipo == CTe ? Textos::tr("Atenção! Esta NFe está vinculada ao CTe Chave ") + chaveEncontrada
                                  + Textos::tr(" e este por sua vez, ja está vinculado ao MDFe. Por favor, verifique.")
                            : Textos::tr("Atenção! Este documento ja está vinculado ao MDFe. Por favor, verifique.");
    // Raised as Erro, unlike the missing-field refusals, which go out as Aviso, so whoever catches
    // it can present the two differently.
    throw TDocumentoRecusado(TDocumentoRecusado::Tipo::Erro, texto);
}

} // namespace

// Any index other than 0, 1 or 2 gives NFPapel, including a negative one.
int ModeloTipoDaAba(int aba)
{
    switch (aba) {
    case 0: return CTe;
    case 1: return CTPapel;
    case 2: return NFe;
    default: return NFPapel;
    }
}

// Stops at the first rule that fails, so the order of the tests decides which message appears.
// Electronic documents are identified by their access key, paper ones by series, date, value and
// number. The database is only queried at the end, once the fields of the row itself are complete.
void VerificarDocumento(const TDocumento &d, bool novo)
{
    if (zero(d.municipioDescarregamentoId))
        aviso(QT_TRANSLATE_NOOP("TF_MDFeDetalhe",
            "ATENÇÃO! É necessário informar o Município Descarregamento, por favor verifique."));
    if (d.modeloTipo == CTe || d.modeloTipo == NFe) {
        if (vazio(d.chaveAcesso))
            aviso(QT_TRANSLATE_NOOP("TF_MDFeDetalhe",
                "ATENÇÃO! É necessário informar a Chave de Acesso, por favor verifique."));
        // Only the length after trimming is tested, not the characters: 43 digits followed by a
        // blank count as 43 and are refused.
        if (VariantText::AsString(d.chaveAcesso).trimmed().length() != 44)
            aviso(QT_TRANSLATE_NOOP("TF_MDFeDetalhe",
                "ATENÇÃO! É necessário informar uma Chave de Acesso com 44 caracteres, por favor verifique."));
        // With the flag at 1 the key alone is not enough and the row must also point to the stored
        // document. With another value the key suffices. Imported rows carry 1, so they fall under
        // this rule.
        if (VariantText::AsInteger(d.informarCteNfe) == 1) {
            if (d.modeloTipo == CTe && zero(d.idCte))
                aviso(QT_TRANSLATE_NOOP("TF_MDFeDetalhe",
                    "ATENÇÃO! É necessário informar o CT-e, por favor verifique."));
            if (d.modeloTipo == NFe && zero(d.idNotaFiscal))
                aviso(QT_TRANSLATE_NOOP("TF_MDFeDetalhe",
                    "ATENÇÃO! É necessário informar a NF-e, por favor verifique."));
        }
        // The cargo value is demanded of an NF-e only; a CT-e with value 0 passes.
        if (d.modeloTipo == NFe && zero(d.valorTotalCarga))
            aviso(QT_TRANSLATE_NOOP("TF_MDFeDetalhe",
                "ATENÇÃO! É necessário informar o Valor Total da Mercadoria, por favor verifique."));
    } else {
        if (vazio(d.serie))
            aviso(QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "ATENÇÃO! É necessário informar a Série, por favor verifique."));
        // A date that is present but does not convert to a valid one is refused with the same
        // message as a missing one.
        if (VariantText::IsNull(d.dataEmissao) || !VariantText::AsDateTime(d.dataEmissao).isValid())
            aviso(QT_TRANSLATE_NOOP("TF_MDFeDetalhe",
                "ATENÇÃO! É necessário informar a Data de Emissão, por favor verifique."));
        if (zero(d.valorTotalCarga))
            aviso(QT_TRANSLATE_NOOP("TF_MDFeDetalhe",
                "ATENÇÃO! É necessário informar o Valor Total da Mercadoria, por favor verifique."));
        if (zero(d.numeroDocumento))
            aviso(QT_TRANSLATE_NOOP("TF_MDFeDetalhe",
                "ATENÇÃO! É necessário informar o Número do Documento, por favor verifique."));
        // Only the paper note needs its issuer's CNPJ; a paper CT is accepted without it.
        if (d.modeloTipo == NFPapel && vazio(d.emitenteCnpj))
            aviso(QT_TRANSLATE_NOOP("TF_MDFeDetalhe",
                "ATENÇÃO! É necessário informar o CNPJ do Emitente, por favor verifique."));
    }
    // The search does not exclude the row's own id, so an already stored row being altered would
    // find itself and be refused. That is why it runs for new rows only. Paper documents have no
    // access key to compare and are left out.
    if (novo && (d.modeloTipo == CTe || d.modeloTipo == NFe))
        verificarDuplicado(d);
}

// Null, zero and negative ids mean that no recipient was chosen, and that passes. For a real id
// anything but exactly 1 from EntidadeAtiva refuses the recipient.
void VerificarDestinatario(const QVariant &destinatarioIdEntidade)
{
    if (VariantText::IsNull(destinatarioIdEntidade) || VariantText::AsFloat(destinatarioIdEntidade) <= 0)
        return;
    if (EntidadeAtiva(VariantText::AsFloat(destinatarioIdEntidade)) != 1)
        throw TDocumentoRecusado(TDocumentoRecusado::Tipo::Erro,
                                 Textos::tr("Atenção! Esse Destinatário encontra-se inativado no Sistema. Verificar o Cadastro "
                                    "de Entidades! "));
}

// One pass over the rows gives all the figures: the case yields Null for other types and count
// skips Null, so types 1, 1 and 3 give two CT-e and one NF-e. The sums need coalesce because sum
// over no rows is Null.
QString SqlTotais()
{
    return QStringLiteral(
        "select count(case when modelo_tipo = 4 then 1 end) quantidade_nf,\n"
        "       count(case when modelo_tipo = 3 then 1 end) quantidade_nfe,\n"
        "       count(case when modelo_tipo = 2 then 1 end) quantidade_ct,\n"
        "       count(case when modelo_tipo = 1 then 1 end) quantidade_cte,\n"
        "       coalesce(sum(valor_total_carga), 0) valor_total_carga,\n"
        "       coalesce(sum(peso_total_carga), 0) peso_total_carga\n"
        "  from kaldo_fis.mdfe_documento where id_mdfe = :id_mdfe");
}

TTotais LerTotais(qlonglong idMdfe)
{
    // No test for an empty result is needed: an aggregate without group by returns exactly one
    // row, with zeros for a manifest that has no documents.
    TQuery q(kDataBase);
    q.SQL.SetText(SqlTotais());
    q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    q.Open();
    TTotais t;
    t.quantidadeNf = q.FieldByName(QStringLiteral("quantidade_nf")).AsInteger();
    t.quantidadeNfe = q.FieldByName(QStringLiteral("quantidade_nfe")).AsInteger();
    t.quantidadeCt = q.FieldByName(QStringLiteral("quantidade_ct")).AsInteger();
    t.quantidadeCte = q.FieldByName(QStringLiteral("quantidade_cte")).AsInteger();
    t.valor = q.FieldByName(QStringLiteral("valor_total_carga")).AsFloat();
    t.peso = q.FieldByName(QStringLiteral("peso_total_carga")).AsFloat();
    return t;
}

// A value in the header wins over the sum of the documents; Null or 0 there gives way to it. With
// documents worth 1500, a header of 0 shows 1500 and a header of 900 shows 900.
double TotalAoMostrar(const QVariant &noCabecalho, double dosDocumentos)
{
    return zero(noCabecalho) ? dosDocumentos : VariantText::AsFloat(noCabecalho);
}

// The Brazilian locale is fixed so that the result does not depend on the machine's settings;
// accented letters are raised too, as in "São Paulo" to "SÃO PAULO".
QString Maiusculas(const QString &texto)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toUpper(texto);
}

namespace {

// Id and key must both agree. A row with the same id but a different key counts as another
// document, and so does a row whose id is still Null, so both get filled from the search.
bool mesmoDocumento(const QVariant &id, const QVariant &chave, const QVariant &idDaLinha, const QVariant &chaveDaLinha)
{
    return !VariantText::IsNull(idDaLinha) && VariantText::AsLargeInt(id) == VariantText::AsLargeInt(idDaLinha)
        && VariantText::AsString(chave) == VariantText::AsString(chaveDaLinha);
}

// Columns a CT-e or NF-e search brings back under its own names; the first
// column is the document's id and goes to idDoDocumento.
struct TColunasDocumento {
    // Each name must equal a column of the search's select list; the compiler cannot check that,
    // so a renamed column has to be changed in both places.
    const char *id;
    // A pointer to member lets the one search routine fill idCte for a CT-e and idNotaFiscal for a
    // note.
    QVariant TInformacoes::*idDoDocumento;
    const char *tomador;
    const char *municipioId;
    const char *municipioCod;
    const char *municipioNom;
    const char *peso;
    const char *valor;
};

// Shared by both searches. An empty result has two meanings: no document matched, or the match is
// the one the row already holds and there is nothing new to copy.
std::optional<TInformacoes> buscaInformacoes(const QString &sql, const QString &parametroId, double id,
                                             const QString &chave, const TColunasDocumento &c,
                                             const QVariant &idDaLinha, const QVariant &chaveDaLinha)
{
    TQuery q(kDataBase);
    q.SQL.SetText(sql);
    // In both statements an id of 0 switches the id filter off, so the search can go by key; a
    // nonzero id must match, and any key filter in force applies on top of it.
    q.ParamByName(parametroId).SetAsFloat(id);
    q.ParamByName(QStringLiteral("chave")).SetAsString(chave.trimmed());
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    auto v = [&q](const char *nome) { return q.FieldValues(QString::fromLatin1(nome)); };
    if (mesmoDocumento(v(c.id), v("chave_acesso"), idDaLinha, chaveDaLinha))
        return std::nullopt;
    TInformacoes i;
    // The dot binds tighter than the pointer-to-member operator, so this reads the member pointer
    // from c first and then applies it to i. The other id field is not touched.
    i.*c.idDoDocumento = v(c.id);
    i.serie = v("serie");
    i.dataEmissao = v("data_emissao");
    i.tomadorRazaoSocial = v(c.tomador);
    i.municipioDescarregamentoId = v(c.municipioId);
    i.municipioDescarregamentoCod = v(c.municipioCod);
    // Taken through AsString, so the field holds text even when no city was found.
    i.municipioDescarregamentoNom = Maiusculas(VariantText::AsString(v(c.municipioNom)));
    i.uf = v("uf");
    i.chaveAcesso = v("chave_acesso");
    i.numeroDocumento = v("numero_documento");
    i.pesoTotalCarga = v(c.peso);
    i.valorTotalCarga = v(c.valor);
    return i;
}

} // namespace

std::optional<TInformacoes> BuscaInformacoesCTe(double cte, const QString &chave, const QVariant &idCteDaLinha,
                                                const QVariant &chaveDaLinha)
{
    // The strings are assigned by position, so their order must follow the fields of
    // TColunasDocumento: payer, city id, city code, city name, weight, value.
    static const TColunasDocumento colunas{"id_cte", &TInformacoes::idCte, "tomador_razao_social",
                                           "id_cidade_fim_prestacao", "codigo_municipio_ibge", "desc_municipio",
                                           "peso", "valor"};
    // The left join keeps a CT-e whose destination city is not registered; its city fields then
    // come back Null, and VerificarDocumento asks for the municipality later. Value and weight are
    // turned from Null into 0, and the lowest id_cte wins when several rows match.
    return buscaInformacoes(QStringLiteral(
        "select /*PRG# 9083*/ ct.id_cte, ct.serie, ct.data_emissao, ct.tomador_razao_social, ct.id_cidade_fim_prestacao,\n"
        "       cd.codigo_municipio_ibge, cd.descricao desc_municipio, ct.chave_acesso, cd.uf, ct.numero_documento,\n"
        "       coalesce(ct.valor_prestacao_servico_total, 0) valor,\n"
        "       coalesce((select sum(cc.quantidade) from kaldo_fis.cte_carga cc where cc.id_cte = ct.id_cte), 0) peso\n"
        "  from kaldo_fis.cte ct\n"
        "  left join kaldo_fin.cidade cd on cd.id_cidade = ct.id_cidade_fim_prestacao\n"
        " where (:cte = 0 or ct.id_cte = :cte)\n"
        "   and (:chave::text is null or ct.chave_acesso = :chave::text)\n"
        " order by ct.id_cte\n"
        " limit 1"), QStringLiteral("cte"), cte, chave, colunas, idCteDaLinha, chaveDaLinha);
}

std::optional<TInformacoes> BuscaInformacoesNFe(double nfe, const QString &chave, const QVariant &idNotaDaLinha,
                                                const QVariant &chaveDaLinha)
{
    // For a note the recipient's name fills the field that holds the payer of a CT-e, and the
    // recipient's city becomes the place of unloading.
    static const TColunasDocumento colunas{"id_nota_fiscal", &TInformacoes::idNotaFiscal, "nome_dest",
                                           "id_cidade", "codigo_municipio_dest", "municipio_dest",
                                           "peso_bruto", "valor_total"};
    // A municipality code shared by several cities takes the first of them,
    // so the join never multiplies the note.
    return buscaInformacoes(QStringLiteral(
        "select /*PRG# 9084*/ nf.id_nota_fiscal, nf.serie, nf.data_emissao, nf.nome_dest,\n"
        "       (select min(cd.id_cidade) from kaldo_fin.cidade cd\n"
        "         where cd.codigo_municipio_ibge = nf.codigo_municipio_dest) id_cidade,\n"
        "       nf.codigo_municipio_dest, nf.municipio_dest, nf.chave_acesso,\n"
        "       (select cd.uf from kaldo_fin.cidade cd where cd.codigo_municipio_ibge = nf.codigo_municipio_dest\n"
        "         order by cd.id_cidade limit 1) uf,\n"
        "       nf.valor_total, nf.peso_bruto, nf.numero_documento\n"
        "  from kaldo_nfe.nota_fiscal nf\n"
        " where (:nfe = 0 or nf.id_nota_fiscal = :nfe)\n"
        "   and (:chave::text is null or nf.chave_acesso = :chave::text)\n"
        " order by nf.id_nota_fiscal\n"
        " limit 1"), QStringLiteral("nfe"), nfe, chave, colunas, idNotaDaLinha, chaveDaLinha);
}

// A romaneio is free while no document row of any manifest refers to it, so a single imported note
// takes it off the list. One without exit notes is not offered either. The count covers all its
// exit notes and can exceed what the import writes, which skips notes with situacao 'C'.
QString SqlRomaneiosLivres()
{
    return QStringLiteral(
        "select r.sequencial_romaneio \"Romaneio\", r.placa_veiculo \"Placa\", r.data \"Data\",\n"
        "       (select count(*) from kaldo_mat.nota_saida ns\n"
        "         where ns.sequencial_romaneio = r.sequencial_romaneio) \"Documentos\"\n"
        "  from kaldo_ven.romaneio r\n"
        " where not exists (select 1 from kaldo_fis.mdfe_documento d where d.sequencial_romaneio = r.sequencial_romaneio)\n"
        "   and exists (select 1 from kaldo_mat.nota_saida ns where ns.sequencial_romaneio = r.sequencial_romaneio)\n"
        " order by r.sequencial_romaneio desc");
}

// Documents point to a trip only through its order rows, hence the join to find out whether it was
// used. One used order takes the whole trip off the list, and a trip needs at least one order with
// a CT-e to appear. Only such orders are counted.
QString SqlViagensLivres()
{
    return QStringLiteral(
        "select v.id_cte_viagem \"Viagem\", e.nome \"Emitente\", v.data_emissao \"Data Emissão\",\n"
        "       (select count(*) from kaldo_fis.cte_viagem_pedido p\n"
        "         where p.id_cte_viagem = v.id_cte_viagem and p.id_cte is not null) \"Documentos\"\n"
        "  from kaldo_fis.cte_viagem v\n"
        "  left join kaldo_ven.entidade e on e.id_entidade = v.id_emitente\n"
        " where not exists (select 1 from kaldo_fis.cte_viagem_pedido p\n"
        "                     join kaldo_fis.mdfe_documento d on d.id_cte_viagem_pedido = p.id_cte_viagem_pedido\n"
        "                    where p.id_cte_viagem = v.id_cte_viagem)\n"
        "   and exists (select 1 from kaldo_fis.cte_viagem_pedido p\n"
        "                 where p.id_cte_viagem = v.id_cte_viagem and p.id_cte is not null)\n"
        " order by v.id_cte_viagem desc");
}

namespace {

// One imported document row, written at once after it passed the checks
// of a new row of its tab.
struct TLinhaImportada
{
    // This part is what the checks read, while informacoes is what the insert writes. linhaDe
    // fills both from the same values, so what was checked is what gets stored.
    TDocumento documento;
    TInformacoes informacoes;
    // The origin of the row: a romaneio import fills the first two, a trip import the third, and
    // the rest stay Null. The removals find their rows again by these columns.
    QVariant sequencialPedido;
    QVariant sequencialRomaneio;
    QVariant idCteViagemPedido;
};

// The checks throw before anything is written. Because each row is inserted at once, the duplicate
// check of the next row already sees it: if two notes in one romaneio share a key, the second is
// refused.
void gravarLinha(const TLinhaImportada &l)
{
    VerificarDocumento(l.documento, true);
    TQuery q(kDataBase);
    // The literal 1 for informar_cte_nfe matches the value linhaDe gives to the checks; the two
    // must change together.
    q.SQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_documento (id_mdfe_documento, id_mdfe, informar_cte_nfe, modelo_tipo, id_cte,\n"
        "       id_nota_fiscal, chave_acesso, numero_documento, serie, data_emissao, valor_total_carga, peso_total_carga,\n"
        "       municipio_descarregamento_id, municipio_descarregamento_cod, municipio_descarregamento_nom,\n"
        "       sequencial_pedido, sequencial_romaneio, id_cte_viagem_pedido)\n"
        "values (nextval('kaldo_fis.sq_mdfe_documento'), :id_mdfe, 1, :modelo_tipo, :id_cte::bigint,\n"
        "       :id_nota_fiscal::bigint, :chave_acesso::text, :numero_documento::text, :serie::text,\n"
        "       :data_emissao::timestamp, coalesce(:valor::numeric, 0), coalesce(:peso::numeric, 0),\n"
        "       :municipio_id::bigint, :municipio_cod::numeric, :municipio_nom::text,\n"
        "       :sequencial_pedido::bigint, :sequencial_romaneio::bigint, :id_cte_viagem_pedido::bigint)"));
    const TInformacoes &i = l.informacoes;
    q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(l.documento.idMdfe);
    q.ParamByName(QStringLiteral("modelo_tipo")).SetAsInteger(l.documento.modeloTipo);
    // An import sets only one of these two ids; the other is bound as a Null of its type.
    bindNumero(q, QStringLiteral("id_cte"), i.idCte);
    bindNumero(q, QStringLiteral("id_nota_fiscal"), i.idNotaFiscal);
    q.ParamByName(QStringLiteral("chave_acesso")).SetAsString(VariantText::AsString(i.chaveAcesso));
    q.ParamByName(QStringLiteral("numero_documento")).SetAsString(VariantText::AsString(i.numeroDocumento));
    q.ParamByName(QStringLiteral("serie")).SetAsString(VariantText::AsString(i.serie));
    // The checks do not ask for a date on electronic documents, so a Null can arrive here and is
    // stored as Null instead of being converted.
    if (VariantText::IsNull(i.dataEmissao))
        q.ParamByName(QStringLiteral("data_emissao")).SetValue(QVariant(QMetaType(QMetaType::QDateTime)));
    else
        q.ParamByName(QStringLiteral("data_emissao")).SetAsDateTime(VariantText::AsDateTime(i.dataEmissao));
    // Null becomes 0 through the coalesce in the statement. For an NF-e the checks have already
    // refused a missing value, so there this matters only for the weight.
    bindNumero(q, QStringLiteral("valor"), i.valorTotalCarga);
    bindNumero(q, QStringLiteral("peso"), i.pesoTotalCarga);
    bindNumero(q, QStringLiteral("municipio_id"), i.municipioDescarregamentoId);
    bindNumero(q, QStringLiteral("municipio_cod"), i.municipioDescarregamentoCod);
    q.ParamByName(QStringLiteral("municipio_nom")).SetAsString(VariantText::AsString(i.municipioDescarregamentoNom));
    bindNumero(q, QStringLiteral("sequencial_pedido"), l.sequencialPedido);
    bindNumero(q, QStringLiteral("sequencial_romaneio"), l.sequencialRomaneio);
    bindNumero(q, QStringLiteral("id_cte_viagem_pedido"), l.idCteViagemPedido);
    q.ExecSQL();
}

// Copies the ids as they are now, so the caller must put idCte or idNotaFiscal into the
// information before calling. The issuer's CNPJ stays unset because only paper notes are checked
// for it.
TLinhaImportada linhaDe(qlonglong idMdfe, int modeloTipo, const TInformacoes &i)
{
    TLinhaImportada l;
    l.informacoes = i;
    TDocumento &d = l.documento;
    d.idMdfe = idMdfe;
    d.modeloTipo = modeloTipo;
    d.municipioDescarregamentoId = i.municipioDescarregamentoId;
    d.chaveAcesso = i.chaveAcesso;
    // Makes VerificarDocumento insist on the id of the stored document as well as the key.
    d.informarCteNfe = 1;
    d.idCte = i.idCte;
    d.idNotaFiscal = i.idNotaFiscal;
    d.valorTotalCarga = i.valorTotalCarga;
    d.serie = i.serie;
    d.dataEmissao = i.dataEmissao;
    d.numeroDocumento = i.numeroDocumento;
    return l;
}

// The validation is an argument of the write and so runs first; a driver it refuses by throwing
// never reaches the table.
void gravarMotorista(qlonglong idMdfe, const MDFeDetalheRegras::TMotorista &m)
{
    MDFeDetalheRegras::GravarMotorista(idMdfe, MDFeDetalheRegras::ValidarMotorista(m.codigoFuncionario), m);
}

// Runs one import step; a refused row or driver ends the import.
template <typename F>
bool passo(TResultadoImportacao &r, F &&f)
{
    // Only the two kinds of refusal become part of the result. Any other exception, such as a
    // database error, goes on to the caller of the import.
    try {
        f();
        return true;
    } catch (const TDocumentoRecusado &e) {
        r.recusa = e;
    } catch (const MDFeDetalheRegras::TMotoristaRecusado &e) {
        // A driver's refusal is converted into a document refusal of the warning kind, so the
        // result needs only one type for both.
        r.recusa = TDocumentoRecusado(TDocumentoRecusado::Tipo::Aviso, e.texto);
    }
    return false;
}

} // namespace

// What an imported CT-e or note brings into its row; both imports name
// their columns alike.
static TInformacoes informacoesImportadas(TQuery &q)
{
    // Leaves the document id to the caller, since that column differs between the two imports.
    // Both select lists must keep the aliases valor, peso, id_cidade, codigo_municipio and
    // municipio read here.
    auto v = [&q](const char *nome) { return q.FieldValues(QString::fromLatin1(nome)); };
    TInformacoes i;
    i.chaveAcesso = v("chave_acesso");
    i.numeroDocumento = v("numero_documento");
    i.serie = v("serie");
    i.dataEmissao = v("data_emissao");
    i.valorTotalCarga = v("valor");
    i.pesoTotalCarga = v("peso");
    i.municipioDescarregamentoId = v("id_cidade");
    i.municipioDescarregamentoCod = v("codigo_municipio");
    i.municipioDescarregamentoNom = Maiusculas(VariantText::AsString(v("municipio")));
    return i;
}

// Stores the notes of the romaneio first and its driver afterwards. The first refusal ends the
// import, but earlier rows are not undone here: if the third of five notes is refused, the result
// says 2 documents and carries the refusal, and the driver is not tried. Undoing those rows is up
// to the caller's transaction.
TResultadoImportacao IncluirRomaneio(bool podeGravar, qlonglong idMdfe, const QVariant &romaneio,
                                     const QVariant &veiculo1)
{
    if (!podeGravar)
        Abort();
    TResultadoImportacao r;
    TQuery notas(kDataBase);
    // The coalesce keeps notes whose situacao is Null; without it the comparison with 'C' would be
    // Null and the note would silently drop out.
    notas.SQL.SetText(QStringLiteral(
        "select /*PRG# 9085*/ nf.id_nota_fiscal, nf.chave_acesso, nf.numero_documento, nf.serie, nf.data_emissao,\n"
        "       nf.valor_total valor, nf.peso_bruto peso, nf.codigo_municipio_dest codigo_municipio,\n"
        "       nf.municipio_dest municipio, ns.sequencial_pedido,\n"
        "       (select min(c.id_cidade) from kaldo_fin.cidade c\n"
        "         where c.codigo_municipio_ibge = nf.codigo_municipio_dest) id_cidade\n"
        "  from kaldo_mat.nota_saida ns\n"
        "  join kaldo_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal\n"
        " where ns.sequencial_romaneio = :romaneio\n"
        "   and coalesce(nf.situacao, ' ') <> 'C'\n"
        " order by ns.id_nota_fiscal"));
    notas.ParamByName(QStringLiteral("romaneio")).SetAsFloat(VariantText::AsFloat(romaneio));
    notas.Open();
    for (notas.First(); !notas.Eof(); notas.Next()) {
        auto v = [&notas](const char *nome) { return notas.FieldValues(QString::fromLatin1(nome)); };
        TInformacoes i = informacoesImportadas(notas);
        i.idNotaFiscal = v("id_nota_fiscal");
        TLinhaImportada l = linhaDe(idMdfe, NFe, i);
        l.sequencialPedido = v("sequencial_pedido");
        // The parameter itself is stored, so ExcluirDocumentosRomaneio can later remove the rows
        // by the same number.
        l.sequencialRomaneio = romaneio;
        if (!passo(r, [&] { gravarLinha(l); }))
            return r;
        ++r.documentos;
        // Set only after the row was stored, so on a refusal it still names the municipality of
        // the last document that went in.
        r.ultimoMunicipio = i.municipioDescarregamentoId;
    }

    TQuery motorista(kDataBase);
    // The query leaves out a driver already on the manifest, so importing a second romaneio with
    // the same driver does not enter him twice.
    motorista.SQL.SetText(QStringLiteral(
        "select /*PRG# 9086*/ e.id_entidade, f.codigo_funcionario, e.nome, kaldo.so_numero(e.cpf_cnpj) cpf,\n"
        "       r.numero_lacre, r.codigo_veiculo\n"
        "  from kaldo_ven.romaneio r\n"
        "  join kaldo_rh.v_funcionario_ativo f on f.codigo_funcionario = r.codigo_motorista\n"
        "  join kaldo_ven.entidade e on e.id_entidade = f.id_entidade\n"
        " where r.sequencial_romaneio = :romaneio\n"
        "   and not exists (select 1 from kaldo_fis.mdfe_motorista m\n"
        "                    where m.id_mdfe = :id_mdfe and m.id_entidade = e.id_entidade)"));
    motorista.ParamByName(QStringLiteral("romaneio")).SetAsFloat(VariantText::AsFloat(romaneio));
    motorista.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    motorista.Open();
    // The vehicle comes from the same row as the driver, so without a row neither is brought in;
    // the notes stored above still count.
    if (motorista.IsEmpty())
        return r;
    const QVariant veiculo = motorista.FieldValues(QStringLiteral("codigo_veiculo"));
    // The vehicle is only handed back in the result, not written here, and only when the manifest
    // has no first vehicle yet.
    if (!zero(veiculo) && vazio(veiculo1))
        r.veiculos[0] = veiculo;
    const MDFeDetalheRegras::TMotorista m{motorista.FieldValues(QStringLiteral("id_entidade")),
                                          motorista.FieldValues(QStringLiteral("codigo_funcionario")),
                                          motorista.FieldValues(QStringLiteral("nome")),
                                          motorista.FieldValues(QStringLiteral("cpf"))};
    // A refused driver leaves its reason in the result while the documents remain counted, so a
    // result can hold both stored rows and a refusal.
    if (!VariantText::IsNull(m.codigoFuncionario) && passo(r, [&] { gravarMotorista(idMdfe, m); }))
        ++r.motoristas;
    return r;
}

// Follows the same path as IncluirRomaneio, with CT-es in place of notes, several drivers and up
// to four vehicles. Here too, rows stored before a refusal are left for the caller's transaction
// to keep or undo.
TResultadoImportacao IncluirViagem(bool podeGravar, qlonglong idMdfe, const QVariant &viagem,
                                   const QVariant &veiculo1)
{
    if (!podeGravar)
        Abort();
    TResultadoImportacao r;
    TQuery ctes(kDataBase);
    // The weight depends on the unit code: '01' counts as it stands, '02' is multiplied by 1000
    // and others add 0, so 500 under '01' plus 2 under '02' gives 2500. Orders without a CT-e fall
    // out through the inner join.
    ctes.SQL.SetText(QStringLiteral(
        "select /*PRG# 9087*/ p.id_cte_viagem_pedido, ct.id_cte, ct.chave_acesso, ct.numero_documento, ct.serie,\n"
        "       ct.data_emissao, coalesce(ct.valor_total_carga, 0) valor, ct.id_cidade_fim_prestacao id_cidade,\n"
        "       cd.codigo_municipio_ibge codigo_municipio, cd.descricao municipio,\n"
        "       coalesce((select sum(case cc.unidade_medida when '01' then cc.quantidade\n"
        "                                               when '02' then cc.quantidade * 1000\n"
        "                                               else 0 end)\n"
        "                   from kaldo_fis.cte_carga cc where cc.id_cte = ct.id_cte), 0) peso\n"
        "  from kaldo_fis.cte_viagem_pedido p\n"
        "  join kaldo_fis.cte ct on ct.id_cte = p.id_cte\n"
        "  left join kaldo_fin.cidade cd on cd.id_cidade = ct.id_cidade_fim_prestacao\n"
        " where p.id_cte_viagem = :viagem\n"
        " order by p.id_cte_viagem_pedido"));
    ctes.ParamByName(QStringLiteral("viagem")).SetAsFloat(VariantText::AsFloat(viagem));
    ctes.Open();
    for (ctes.First(); !ctes.Eof(); ctes.Next()) {
        auto v = [&ctes](const char *nome) { return ctes.FieldValues(QString::fromLatin1(nome)); };
        TInformacoes i = informacoesImportadas(ctes);
        i.idCte = v("id_cte");
        TLinhaImportada l = linhaDe(idMdfe, CTe, i);
        // Each row remembers its order, not the trip; the free-trip list and the removal both find
        // the trip through that order.
        l.idCteViagemPedido = v("id_cte_viagem_pedido");
        if (!passo(r, [&] { gravarLinha(l); }))
            return r;
        ++r.documentos;
        r.ultimoMunicipio = i.municipioDescarregamentoId;
    }

    TQuery motoristas(kDataBase);
    // Returns one row per driver, with the trip's vehicles repeated on each. A trip whose drivers
    // are all on the manifest already gives no row, and then no vehicles either.
    motoristas.SQL.SetText(QStringLiteral(
        "select /*PRG# 9088*/ e.id_entidade, f.codigo_funcionario, e.nome, kaldo.so_numero(e.cpf_cnpj) cpf,\n"
        "       v.codigo_veiculo, v.codigo_veiculo2, v.codigo_veiculo3, v.codigo_veiculo4\n"
        "  from kaldo_fis.cte_viagem v\n"
        "  join kaldo_fis.cte_viagem_motorista vm on vm.id_cte_viagem = v.id_cte_viagem\n"
        "  join kaldo_rh.v_funcionario_ativo f on f.codigo_funcionario = vm.codigo_motorista\n"
        "  join kaldo_ven.entidade e on e.id_entidade = f.id_entidade\n"
        " where v.id_cte_viagem = :viagem\n"
        "   and not exists (select 1 from kaldo_fis.mdfe_motorista m\n"
        "                    where m.id_mdfe = :id_mdfe and m.id_entidade = e.id_entidade)\n"
        " order by vm.id_cte_viagem_motorista"));
    motoristas.ParamByName(QStringLiteral("viagem")).SetAsFloat(VariantText::AsFloat(viagem));
    motoristas.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    motoristas.Open();
    bool primeiro = true;
    for (motoristas.First(); !motoristas.Eof(); motoristas.Next()) {
        auto v = [&motoristas](const char *nome) { return motoristas.FieldValues(QString::fromLatin1(nome)); };
        // Vehicles are read from the first row only, as the other rows repeat them. They are taken
        // as a set: if the manifest already has a first vehicle or the trip lacks one, the other
        // three are not looked at.
        if (primeiro && !zero(v("codigo_veiculo")) && vazio(veiculo1)) {
            r.veiculos[0] = v("codigo_veiculo");
            const char *outros[] = {"codigo_veiculo2", "codigo_veiculo3", "codigo_veiculo4"};
            // Every vehicle keeps its own position and gaps are not closed: codes 10, 0, 12 and 0
            // fill places 0 and 2 and leave 1 and 3 unset.
            for (int k = 0; k < 3; ++k)
                if (!zero(v(outros[k])))
                    r.veiculos[k + 1] = v(outros[k]);
        }
        primeiro = false;
        const MDFeDetalheRegras::TMotorista m{v("id_entidade"), v("codigo_funcionario"), v("nome"), v("cpf")};
        // A refusal here stops at this driver; the drivers before him stay stored and counted, and
        // the vehicles chosen above remain in the result.
        if (!passo(r, [&] { gravarMotorista(idMdfe, m); }))
            return r;
        ++r.motoristas;
    }
    return r;
}

// Takes out the documents of the romaneio together with its driver and seal, and returns the
// number of document rows only. Driver and seal are matched by their values within the manifest,
// so an equal one entered by hand goes too.
int ExcluirDocumentosRomaneio(bool podeGravar, qlonglong idMdfe, const QVariant &romaneio)
{
    if (!podeGravar)
        Abort();
    TDatabase &db = TDatabase::Resolve(kDataBase);
    // The three deletions belong together: an exception before Commit skips it, so the manifest is
    // not committed with its documents gone but their driver still listed.
    TTransaction transacao(db);
    TQuery documentos(kDataBase);
    documentos.SQL.Add(QStringLiteral(
        "delete from kaldo_fis.mdfe_documento where id_mdfe = :id_mdfe and sequencial_romaneio = :romaneio"));
    documentos.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    documentos.ParamByName(QStringLiteral("romaneio")).SetAsFloat(VariantText::AsFloat(romaneio));
    documentos.ExecSQL();
    const int excluidos = documentos.RowsAffected();

    TQuery lista(kDataBase);
    // The left join keeps a romaneio without a known driver, so its seal can still be removed. It
    // reads the employee table, not the view used by the import, so a driver who has since left
    // that view is still found.
    lista.SQL.SetText(QStringLiteral(
        "select f.id_entidade, r.numero_lacre, r.codigo_veiculo\n"
        "  from kaldo_ven.romaneio r\n"
        "  left join kaldo_rh.funcionario f on f.codigo_funcionario = r.codigo_motorista\n"
        " where r.sequencial_romaneio = :romaneio"));
    lista.ParamByName(QStringLiteral("romaneio")).SetAsFloat(VariantText::AsFloat(romaneio));
    lista.Open();
    if (!lista.IsEmpty()) {
        const QVariant entidade = lista.FieldValues(QStringLiteral("id_entidade"));
        const QVariant lacre = lista.FieldValues(QStringLiteral("numero_lacre"));
        if (!VariantText::IsNull(entidade)) {
            TQuery q(kDataBase);
            q.SQL.Add(QStringLiteral(
                "delete from kaldo_fis.mdfe_motorista where id_mdfe = :id_mdfe and id_entidade = :id_entidade"));
            q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
            q.ParamByName(QStringLiteral("id_entidade")).SetAsFloat(VariantText::AsFloat(entidade));
            q.ExecSQL();
        }
        if (!vazio(lacre)) {
            TQuery q(kDataBase);
            q.SQL.Add(QStringLiteral("delete from kaldo_fis.mdfe_lacre where id_mdfe = :id_mdfe and lacre = :lacre"));
            q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
            q.ParamByName(QStringLiteral("lacre")).SetAsString(VariantText::AsString(lacre));
            q.ExecSQL();
        }
    }
    transacao.Commit();
    return excluidos;
}

// One order is enough to name the trip: all documents of that trip go, not just the one given,
// along with the trip's drivers. The return value counts document rows only.
int ExcluirDocumentosViagem(bool podeGravar, qlonglong idMdfe, const QVariant &idCteViagemPedido)
{
    if (!podeGravar)
        Abort();
    // Resolves the order to its trip before anything is deleted; the result may be Null, which the
    // statements below allow for.
    const QVariant viagem = BuscaCampo(QStringLiteral("KALDO_FIS.CTE_VIAGEM_PEDIDO"), QStringLiteral("ID_CTE_VIAGEM"),
                                       QStringLiteral("ID_CTE_VIAGEM_PEDIDO"), {},
                                       VariantText::AsFloat(idCteViagemPedido));
    TDatabase &db = TDatabase::Resolve(kDataBase);
    TTransaction transacao(db);
    TQuery documentos(kDataBase);
    // The union adds the given order itself to the list. If the trip is Null the first part yields
    // nothing, and the row of that order is still deleted.
    documentos.SQL.SetText(QStringLiteral(
        "delete from kaldo_fis.mdfe_documento d\n"
        " where d.id_mdfe = :id_mdfe\n"
        "   and d.id_cte_viagem_pedido in (select p.id_cte_viagem_pedido from kaldo_fis.cte_viagem_pedido p\n"
        "                                   where p.id_cte_viagem = :viagem::bigint\n"
        "                                  union all select :pedido::bigint)"));
    documentos.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    bindNumero(documentos, QStringLiteral("viagem"), viagem);
    bindNumero(documentos, QStringLiteral("pedido"), idCteViagemPedido);
    documentos.ExecSQL();
    const int excluidos = documentos.RowsAffected();
    // Without a trip there is no way to tell which drivers came with it, so the drivers are left
    // as they are.
    if (!VariantText::IsNull(viagem)) {
        TQuery q(kDataBase);
        q.SQL.SetText(QStringLiteral(
            "delete from kaldo_fis.mdfe_motorista m\n"
            " where m.id_mdfe = :id_mdfe\n"
            "   and m.id_entidade in (select f.id_entidade from kaldo_fis.cte_viagem_motorista vm\n"
            "                           join kaldo_rh.funcionario f on f.codigo_funcionario = vm.codigo_motorista\n"
            "                          where vm.id_cte_viagem = :viagem)"));
        q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
        q.ParamByName(QStringLiteral("viagem")).SetAsFloat(VariantText::AsFloat(viagem));
        q.ExecSQL();
    }
    transacao.Commit();
    return excluidos;
}

// Only answers whether the vehicle should be cleared and changes nothing itself. The origin must
// be exactly a capital "M", and without a first vehicle the answer is false because there is
// nothing to clear.
bool LimparTracao(bool documentosVazios, const QVariant &origem, const QVariant &veiculo1)
{
    return documentosVazios && VariantText::AsString(origem) == QLatin1String("M") && !zero(veiculo1);
}

} // namespace DocumentosMDFe
