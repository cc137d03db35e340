/*
 * Holds the database work and the checks behind the manifest editor, without touching a window.
 * Each function opens its own query on the kDataBase alias, and the values it works with are bound
 * as parameters. Reading the issuer also settles its series, through FormatarSerie when the CT-e
 * settings supply one. Replacing drivers runs ValidarMotorista first and then deletes and inserts
 * under one transaction. Refusals reach the caller as exceptions with translated text, while a
 * search that finds nothing answers with nullopt or false.
 */
#include "mdfe/core/MDFeDetalheRegras.h"

#include "framework/core/U_RotinasBD.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace MDFeDetalheRegras {

// Built once, on the first call, and shared by reference afterwards. The order matters:
// TextoAlemDoLimite reports the first entry that is too long. QT_TRANSLATE_NOOP just marks the
// captions for the translation files, so whoever shows a rotulo has to translate it in the context
// TF_MDFeDetalhe.
const QList<TLimiteTexto> &LimitesTextoCabecalho()
{
    static const QList<TLimiteTexto> limites = {
        {"INFORMACAO_COMPLEMENTAR", 5000, QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "Observações Gerais")},
        {"INFORMACAO_FISCO", 2000, QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "Informações Adicionais de Interesse do Fisco")},
        {"PRODUTO_PREDOMINANTE", 120, QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "Produto Predominante")},
        {"RNTRC", 8, QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "RNTRC")},
        {"GTIN", 14, QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "GTIN")},
    };
    return limites;
}

// Asks valor for one column at a time and stops at the first text over its limit, so the caller
// reports one field per attempt. A text exactly at the limit passes: an RNTRC of 8 characters is
// accepted, one of 9 returns maximo 8 and tamanho 9. The length counts QString's UTF-16 units, so
// an accented letter stored as one unit counts once.
std::optional<TTextoAlemDoLimite> TextoAlemDoLimite(const std::function<QVariant(const QString &)> &valor)
{
    for (const TLimiteTexto &limite : LimitesTextoCabecalho()) {
        const int tamanho = int(VariantText::AsString(valor(QString::fromLatin1(limite.campo))).size());
        if (tamanho > limite.maximo)
            return TTextoAlemDoLimite{limite.campo, limite.rotulo, limite.maximo, tamanho};
    }
    return std::nullopt;
}

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(TF_MDFeDetalhe)
};

// Null stays null instead of turning into an empty text, so a missing registration or CEP can
// still be told from a filled one.
QVariant digitos(const QVariant &valor)
{
    if (VariantText::IsNull(valor))
        return {};
    return SomenteNumeros(valor.toString());
}

} // namespace

QString FormatarSerie(const QString &serie, const QString &formato)
{
    const QString s = serie.trimmed();
    // What can't be formatted goes back exactly as received, outer blanks included; the trimmed
    // copy serves the test and the conversion.
    if (formato.isEmpty() || s.isEmpty())
        return serie;
    // The series is cast to numeric on the server, which would raise an error for a series such as
    // "A1"; this test keeps those away from the query.
    static const QRegularExpression numero(QStringLiteral("^[0-9]+$"));
    if (!numero.match(s).hasMatch())
        return serie;
    TQuery q(kDataBase);
    // to_char keeps a place for the sign in front of a number, hence the ltrim: series 1 with the
    // format 000 comes as " 001" and leaves as "001".
    q.SQL.Add(QStringLiteral("select ltrim(to_char(:serie::numeric, :formato)) serie from dual"));
    q.ParamByName(QStringLiteral("serie")).SetAsString(s);
    q.ParamByName(QStringLiteral("formato")).SetAsString(formato);
    q.Open();
    return q.FieldByName(QStringLiteral("serie")).AsString();
}

// The inner joins do the selection: an entity without a carrier record set to issue manifests,
// without an order category or without that category's document model gives no row, and so
// nullopt. State, country and city are left joins, so a gap in the address doesn't refuse the
// issuer.
std::optional<TEmitenteMDFe> LerEmitente(const QVariant &codigo, const QVariant &codigoEmpresa)
{
    TQuery q(kDataBase);
    // serie_cte is a scalar subselect, so the settings may hold at most one row for a company and
    // carrier, or the server raises an error. It stays null for models other than '58', and nullif
    // makes an empty setting null too.
    q.SQL.SetText(QStringLiteral(
        "select /*PRG# 9071*/ e.id_entidade, e.nome, e.cpf_cnpj, e.inscricao_estadual, e.endereco, e.bairro,\n"
        "       c.descricao cidade, e.cep, e.uf, e.numero, es.codigo_orgao_sefaz, p.descricao pais,\n"
        "       t.tipo_emitente, t.sequencial_categoria_pedido, t.tipo_transportador,\n"
        "       cp.descricao desc_categoria, m.id_modelo_documento_efd, m.codigo codigo_modelo,\n"
        "       m.formato_serie, t.mdfe_serie,\n"
        "       case when m.codigo = '58' then\n"
        "         (select nullif(tc.serie_mdfe, '') from kaldo_ven.transportadora_cte tc\n"
        "           where tc.codigo_empresa = :codigo_empresa\n"
        "             and tc.sequencial_transportadora = e.codigo_entidade)\n"
        "       end serie_cte\n"
        "  from kaldo_ven.entidade e\n"
        "  join kaldo_ven.transportadora t on t.id_entidade = e.id_entidade and t.mdfe_gerar = 1\n"
        "  join kaldo_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = t.sequencial_categoria_pedido\n"
        "  join kaldo_fis.modelo_documento_efd m on m.id_modelo_documento_efd = cp.id_modelo_documento_efd\n"
        "  left join kaldo_mat.estado es on es.uf = e.uf\n"
        "  left join kaldo_fis.pais p on p.id_pais = e.id_pais\n"
        "  left join kaldo_fin.cidade c on c.id_cidade = e.id_cidade\n"
        " where e.codigo_entidade = :codigo"));
    q.ParamByName(QStringLiteral("codigo")).SetAsFloat(VariantText::AsFloat(codigo));
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(VariantText::AsFloat(codigoEmpresa));
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    auto v = [&q](const char *name) { return q.FieldValues(QString::fromLatin1(name)); };
    TEmitenteMDFe e;
    e.idEntidade = v("id_entidade");
    e.razaoSocial = v("nome");
    e.cnpj = v("cpf_cnpj");
    e.inscricaoEstadual = digitos(v("inscricao_estadual"));
    e.endereco = v("endereco");
    e.bairro = v("bairro");
    e.cidade = v("cidade");
    e.cep = digitos(v("cep"));
    e.uf = v("uf");
    e.numero = v("numero");
    e.ufCodigo = v("codigo_orgao_sefaz");
    e.pais = v("pais");
    e.tipoEmitente = v("tipo_emitente");
    e.sequencialCategoria = v("sequencial_categoria_pedido");
    e.tipoTransportador = v("tipo_transportador");
    e.descricaoCategoria = v("desc_categoria");
    e.modeloId = v("id_modelo_documento_efd");
    e.modeloCodigo = v("codigo_modelo");
    // The series of the CT-e settings has precedence. With model '58', serie_mdfe 1 and the format
    // 000 the result is "001" and mdfe_serie is not looked at; with another model serie_cte is
    // null and the carrier's mdfe_serie is used.
    QString serie;
    const QVariant serieCte = v("serie_cte");
    if (!VariantText::IsNull(serieCte))
        serie = FormatarSerie(serieCte.toString(), VariantText::AsString(v("formato_serie")));
    if (serie.isEmpty())
        serie = VariantText::AsString(v("mdfe_serie"));
    // No series from either source is handed on as a null value, not as an empty text.
    e.serie = serie.isEmpty() ? QVariant() : QVariant(serie);
    return e;
}

// The number is made by the server's function; this side turns its overflow error into a readable
// message. A double holds nine-digit whole numbers exactly, so nothing is lost in the return
// value.
double GeraNumeroMdfe(double vEntidade, const QString &vSerie, const QString &vEspecie)
{
    TQuery q(kDataBase);
    q.SQL.Add(QStringLiteral("select kaldo_fis_pkg_mdfe.gerar_numero_mdfe(:p_entidade, :p_serie, :p_especie) numeracao"
                             " from dual"));
    q.ParamByName(QStringLiteral("p_entidade")).SetAsFloat(vEntidade);
    q.ParamByName(QStringLiteral("p_serie")).SetAsString(vSerie);
    q.ParamByName(QStringLiteral("p_especie")).SetAsString(vEspecie);
    // The function runs when the query opens, so the open is what has to stand inside the try. The
    // replacement error keeps the SQLSTATE and the full text, so callers that look at those still
    // find them.
    try {
        q.Open();
    } catch (const EDatabaseError &e) {
        // The series' next number does not fit NUMERO_MDFE (nine digits);
        // the server's text stays in the technical details.
        if (e.SqlState() == QLatin1String("22003"))
            // Named context: lupdate files this helper's Textos::tr() under another.
            throw EDatabaseError(QCoreApplication::translate("TF_MDFeDetalhe",
                                                             "Atenção! A numeração do MDFe da série %1 chegou ao último "
                                                             "número possível (999999999). Por favor, verifique!")
                                     .arg(vSerie),
                                 e.SqlState(), e.FullText());
        // A bare throw passes the original exception on with its own type and contents.
        throw;
    }
    return q.FieldByName(QStringLiteral("numeracao")).AsFloat();
}

// posicao counts from 1 and the array from 0, hence i + 1. With the codes 10, null, 25 and 40 and
// posicao 3, the second is skipped as empty and the third as the position itself, which gives
// "10,40".
QString VeiculosInformados(const std::array<QVariant, 4> &codigos, int posicao)
{
    QStringList outros;
    for (int i = 0; i < 4; ++i) {
        if (i + 1 == posicao || VariantText::IsNull(codigos[i]) || VariantText::AsString(codigos[i]).trimmed().isEmpty())
            continue;
        outros << QString::number(VariantText::AsLargeInt(codigos[i]));
    }
    return outros.isEmpty() ? QStringLiteral("0") : outros.join(QLatin1Char(','));
}

// Inner joins make a vehicle without a driver, or with one who isn't an active employee, give
// nullopt. If the entity has several active employee codes, the order makes the lowest one win on
// every call.
std::optional<TMotorista> MotoristaDoVeiculo(const QVariant &codigoVeiculo)
{
    TQuery q(kDataBase);
    q.SQL.SetText(QStringLiteral(
        "select /*PRG# 9072*/ e.id_entidade, f.codigo_funcionario, e.nome, e.cpf_cnpj\n"
        "  from kaldo_fro.equipamento v\n"
        "  join kaldo_ven.entidade e on e.id_entidade = v.id_entidade_motorista\n"
        "  join kaldo_rh.v_funcionario_ativo f on f.id_entidade = e.id_entidade\n"
        " where v.codigo_equipamento = :veiculo\n"
        " order by f.codigo_funcionario"));
    q.ParamByName(QStringLiteral("veiculo")).SetAsFloat(VariantText::AsFloat(codigoVeiculo));
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return TMotorista{q.FieldValues(QStringLiteral("id_entidade")), q.FieldValues(QStringLiteral("codigo_funcionario")),
                      q.FieldValues(QStringLiteral("nome")), q.FieldValues(QStringLiteral("cpf_cnpj"))};
}

// The missing code is tested first, so no search runs for a null, zero or negative one. The entity
// returned is the one GravarMotorista should store.
QVariant ValidarMotorista(const QVariant &codigoFuncionario)
{
    if (VariantText::IsNull(codigoFuncionario) || VariantText::AsFloat(codigoFuncionario) <= 0)
        throw TMotoristaRecusado(TMotoristaRecusado::Tipo::NaoInformado, Textos::tr("Motorista não Informado!"));
    const QVariant entidade = BuscaCampo(QStringLiteral("KALDO_RH.V_FUNCIONARIO_ATIVO"), QStringLiteral("ID_ENTIDADE"),
                                         QStringLiteral("CODIGO_FUNCIONARIO"), {},
                                         VariantText::AsFloat(codigoFuncionario));
    // Just the answer 1 lets the driver pass; any other answer counts as inactive.
    if (EntidadeAtiva(VariantText::AsFloat(entidade)) != 1)
        throw TMotoristaRecusado(TMotoristaRecusado::Tipo::Inativo,
                                 Textos::tr("Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de "
                                    "Entidades! "));
    return entidade;
}

// The entity is a parameter of its own because the validated one is what gets stored;
// motorista.idEntidade is not read here. There is no transaction in this function, so a caller
// that needs the insert tied to other writes opens one, as SubstituirMotoristas does.
qlonglong GravarMotorista(qlonglong idMdfe, const QVariant &entidade, const TMotorista &motorista)
{
    TQuery inclui(kDataBase);
    inclui.SQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_motorista (id_mdfe_motorista, id_mdfe, id_entidade, nome, cpf)\n"
        "values (nextval('kaldo_fis.sq_mdfe_motorista'), :id_mdfe, :id_entidade, :nome, kaldo.so_numero(:cpf))\n"
        "returning id_mdfe_motorista"));
    inclui.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    inclui.ParamByName(QStringLiteral("id_entidade")).SetAsFloat(VariantText::AsFloat(entidade));
    inclui.ParamByName(QStringLiteral("nome")).SetAsString(VariantText::AsString(motorista.nome));
    inclui.ParamByName(QStringLiteral("cpf")).SetAsString(VariantText::AsString(motorista.cpf));
    // Opened like a select, because "returning" makes the insert answer with a row that holds the
    // new key.
    inclui.Open();
    const qlonglong id = inclui.Fields(0).AsLargeInt();
    inclui.Close();
    return id;
}

// The order is the guarantee: validation can throw and comes before the transaction and the
// delete. The delete and the insert then use the alias the transaction was opened on, and the new
// key is returned after the commit.
qlonglong SubstituirMotoristas(qlonglong idMdfe, const TMotorista &motorista)
{
    const QVariant entidade = ValidarMotorista(motorista.codigoFuncionario);
    TDatabase &db = TDatabase::Resolve(kDataBase);
    TTransaction transacao(db);
    TQuery exclui(kDataBase);
    exclui.SQL.Add(QStringLiteral("delete from kaldo_fis.mdfe_motorista where id_mdfe = :id_mdfe"));
    exclui.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    exclui.ExecSQL();
    const qlonglong id = GravarMotorista(idMdfe, entidade, motorista);
    transacao.Commit();
    return id;
}

// Any state other than "A" blocks writing, which includes an empty or null one.
bool PodeGravar(bool somenteLeitura, const QVariant &situacaoFechamento)
{
    return !somenteLeitura && VariantText::AsString(situacaoFechamento) == QLatin1String("A");
}

bool PossuiCTe(qlonglong idMdfe)
{
    TQuery q(kDataBase);
    q.SQL.Add(QStringLiteral("select 1 from kaldo_fis.mdfe_documento where id_mdfe = :id_mdfe and modelo_tipo = 1 limit 1"));
    q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    q.Open();
    return !q.IsEmpty();
}

// Endorsements hang on the manifest's insurance rows, so the search goes through mdfe_seguro; an
// insurance row without an endorsement doesn't count.
bool PossuiAverbacao(qlonglong idMdfe)
{
    TQuery q(kDataBase);
    q.SQL.SetText(QStringLiteral(
        "select 1 from kaldo_fis.mdfe_seguro_averbacao a\n"
        "  join kaldo_fis.mdfe_seguro s on s.id_mdfe_seguro = a.id_mdfe_seguro\n"
        " where s.id_mdfe = :id_mdfe limit 1"));
    q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    q.Open();
    return !q.IsEmpty();
}

// One server function does both directions, closing and reopening, and answers with the state it
// left. The state is read before the query closes, and the function's changes are committed before
// this side looks at the answer.
QString FecharReabrir(qlonglong idMdfe, const QString &situacaoVista)
{
    QString situacao;
    try {
        TDatabase &db = TDatabase::Resolve(kDataBase);
        TTransaction transacao(db);
        TQuery q(kDataBase);
        // The cast gives the parameter a definite type, so the server can match the function's
        // argument even when the value alone wouldn't settle it.
        q.SQL.Add(QStringLiteral("select kaldo_fis_pkg_mdfe.fechar_reabrir_mdfe(:p_id_mdfe, cast(:p_situacao_fechamento as text))"
                                 " situacao from dual"));
        q.ParamByName(QStringLiteral("p_id_mdfe")).SetAsLargeInt(idMdfe);
        q.ParamByName(QStringLiteral("p_situacao_fechamento")).SetAsString(situacaoVista);
        q.Open();
        situacao = q.Fields(0).AsString();
        q.Close();
        transacao.Commit();
    } catch (const Exception &e) {
        // Catches failures of the call and of the commit alike. The new exception is a plain
        // Exception, so callers get the text but not the original type.
        throw Exception(Textos::tr("Problemas ao Fechar MDFe!") + QLatin1Char('\r') + e.Message());
    }
    // An empty state is the server's way of saying that the manifest was no longer as
    // situacaoVista expected. The test stands outside the try because EFechamentoAlterado derives
    // from Exception: inside, the catch would wrap it and the caller could no longer tell it
    // apart.
    if (situacao.isEmpty())
        throw EFechamentoAlterado(QCoreApplication::translate(
            "TF_MDFeDetalhe", "Atenção! O MDFe foi liberado ou retornado à digitação por outro usuário! "
                              "Os dados foram recarregados, por favor verifique!"));
    return situacao;
}

} // namespace MDFeDetalheRegras
