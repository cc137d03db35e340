/*
 * Watches the slip settings of a collection account through a fingerprint: settings and form texts
 * are joined into one key, which is stored encoded while the account is under approval and
 * compared field by field once approved. VerificaHomologacaoBoleto drives this: it empties the
 * divergence table, loads the approval row into the shared HomologacaoBoleto, builds the key, then
 * stores or compares it. The storing and comparing steps take account, kind and title from that
 * instance, so it must be loaded before them. ExisteDivergenciaHomologacao tells afterwards
 * whether differences were recorded.
 */
#include "boleto/core/U_HomologacaoBoleto.h"

#include "boleto/core/U_BoletoSelecao.h"
#include "framework/core/DataHoraServidor.h"
#include "framework/core/U_RotinasBD.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TField.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>

#include <array>

// One instance for the whole process: a check started before another has ended would overwrite the
// data the first still needs.
THomologacaoBoleto HomologacaoBoleto;

namespace {

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(THomologacaoBoleto)
};

// Where a fingerprint field comes from: a column of the title-and-bank (T),
// financial-parameters (F) or sales-parameters (V) query, or a text of the
// slip form: observation (O), agency post (P), agency block (A, whose six
// values stand at once where its first one does).
struct CampoChave
{
    // Rows marked 'a' add no value of their own; they hold the names for positions two to six of
    // the agency block.
    char fonte;
    // Null for the rows that do not read a query column: O, P, A and a.
    const char *coluna;
    const char *nome;
};

// This order is the order of the values in the key. Stored keys carry no names, so old and new
// values are paired by position alone: adding or removing a row makes every key stored earlier
// differ in count, and swapping two rows compares unlike fields. The 58 rows stand for 58 values,
// six of them from the agency block.
const std::array<CampoChave, 58> kCampos{{
    {'T', "NUMERO_DOCUMENTO_BOLETO", "Número Documento"},
    {'T', "IMPRESSAO_VENCIMENTO_FAT", "Impressão Vencimento"},
    {'T', "COMPLEMENTO_CEDENTE", "Complemento Cedente"},
    {'T', "VALOR_MINIMO_BOLETO", "Valor Mínimo Boleto"},
    {'T', "NAO_EMITE_BOLETO_FATURAMENTO", "Não Imprimir/Enviar Boleto no Faturamento"},
    {'T', "TAXA_ADICIONAL", "Taxa Adicional"},
    {'T', "PERCENTUAL_MORA_DIARIA", "Mora Diária"},
    {'T', "LOCAL_PAGAMENTO", "Local Pagamento"},
    {'T', "CARTEIRA", "Carteira"},
    {'T', "CARTEIRA_IMPRESSAO", "Carteira Boleto"},
    {'T', "ESPECIE_BOLETO", "Espécie Boleto"},
    {'T', "NOME_CEDENTE", "Nome Cedente"},
    {'T', "IMPRIME_ENDERECO_CEDENTE", "Imprime Endereço Cedente"},
    {'T', "ENDERECO_CEDENTE", "Endereço Cedente"},
    {'T', "IMPRIME_SACADOR_AVALISTA", "Imprime Sacador Avalista"},
    {'T', "USO_BANCO_COBRANCA", "Uso Banco"},
    {'T', "IMPRIME_DIGITO_VERIFICADOR", "Imprime Dígito Verificador"},
    {'T', "NOSSO_NUMERO_REGRA_PADRAO", "Seguir Regra Padrão para o Nosso Número"},
    {'T', "ACEITE_COBRANCA", "Aceite"},
    {'T', "CODIGO_CEDENTE_FORMATADO", "Código Cedente Formatado"},
    {'T', "CODIGO_CEDENTE", "Código Cedente"},
    {'T', "DIGITO_CEDENTE", "Dígito Cedente"},
    {'T', "CODIGO_EMPRESA_BANCO", "Código Empresa Banco"},
    {'T', "IDENTIFICACAO_EMPRESA_COBRANCA", "Identificação Empresa"},
    {'T', "SEQ_CONTA_CORRENTE_DEFAULT", "Sequencial Conta Corrente Default"},
    {'T', "CONTA_CORRENTE_DEFAULT", "Conta Corrente Default"},
    {'T', "DIGITO_CONTA_CORRENTE_DEFAULT", "Dígito Conta Corrente Default"},
    {'T', "TIPO_CONTA", "Tipo Conta"},
    {'T', "MULTA", "Multa"},
    {'T', "TIPO_IDENTIFICADOR_BOLETO", "Tipo Identificador Boleto"},
    {'T', "COBRANCA_REGISTRADA", "Cobrança Registrada"},
    {'T', "TIPO_COBRANCA_CARTEIRA", "Tipo Cobrança"},
    {'T', "CIP", "CIP"},
    {'T', "BOLETO_RESPONSABILIDADE", "Responsabilidade Boleto"},
    {'T', "DIAS_PROTESTO", "Dias Protesto"},
    {'T', "CODIGO_CONVENIO_PAGAMENTO", "Convênio Pagamento"},
    {'T', "LINHA_DIGITAVEL_RECIB_PAGADOR", "Imprime Linha Digitável no Recibo do Pagador"},
    {'T', "OPERACAO_DAYCOVAL", "Operação DAYCOVAL"},
    {'T', "CODIGO_CEDENTE_DAYCOVAL", "Código Cedente DAYCOVAL"},
    {'T', "DIGITO_CEDENTE_DAYCOVAL", "Dígito Cedente DAYCOVAL"},
    {'T', "NOME_BENEFICIARIO", "Nome Beneficiário"},
    {'F', "IMPRIME_COMPROVANTE_ENTREGA", "Imprime Comprovante Entrega"},
    {'O', nullptr, "Observação"},
    {'P', nullptr, "Posto Agência"},
    {'T', "SEQ_CONTA_CORRESPONDENTE", "Conta Correspondente"},
    {'T', "BANCO_CORRESPONDENTE", "Banco Correspondente"},
    {'A', nullptr, "Agencia Default"},
    {'a', nullptr, "Dígito Agência Default"},
    {'a', nullptr, "Agência Correspondente"},
    {'a', nullptr, "Dígito Agência Correspondente"},
    {'a', nullptr, "Conta Correspondente"},
    {'a', nullptr, "Dígito Conta Correspondente"},
    {'V', "DESCONTO_ABATIMENTO_BOLETO", "Desconto Abatimento Boleto"},
    {'T', "NOSSO_NUMERO_INI", "Início Faixa"},
    {'T', "NOSSO_NUMERO_FIM", "Fim Faixa"},
    {'T', "PREFIXO_BOLETO", "Prefixo/Código Convenio"},
    {'T', "QUANTIDADE_RESTA_MSG", "Quantidade para Aviso"},
    {'T', "FLAG_MENSAGEM", "Exibir Aviso de Término da Faixa"},
}};

// Joins the values and also splits stored keys again, so changing it would make the keys already
// stored split differently from new ones.
const QString kSeparador = QStringLiteral("|");

// A field's text: Null empty, numbers in their shortest form.
QString texto(TDataSet &dados, const char *coluna)
{
    return dados.FieldByName(QLatin1String(coluna)).AsString();
}

// Clears the instance when the check ends, however it ends.
struct LimpaAoSair
{
    ~LimpaAoSair() { HomologacaoBoleto.Limpa(); }
};

// Empties the whole table, not just the rows of one account, so after a check it holds that
// check's differences alone.
void limpaDivergencias()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("DELETE FROM KALDO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"));
    q.ExecSQL();
}

// All six parameters are set on each call, which lets the caller reuse one query for many rows.
// Account, kind and title come from the shared instance and must be loaded by then.
void insereDivergencia(TQuery &q, const QString &campo, const QString &antigo, const QString &novo)
{
    const THomologacaoBoleto &h = HomologacaoBoleto;
    q.ParamByName(QStringLiteral("CONTA")).SetAsFloat(h.sequencial_conta_corrente);
    q.ParamByName(QStringLiteral("ESPECIE")).SetAsFloat(h.Id_especie_cobranca);
    q.ParamByName(QStringLiteral("TITULO")).SetAsFloat(h.Sequencial_titulo_receber);
    q.ParamByName(QStringLiteral("CAMPO")).SetAsString(campo);
    q.ParamByName(QStringLiteral("ANTIGO")).SetAsString(antigo);
    q.ParamByName(QStringLiteral("NOVO")).SetAsString(novo);
    q.ExecSQL();
}

} // namespace

// The names follow the positions of the key, the six agency names included, so name i belongs to
// value i.
QStringList CamposChaveHomologacao()
{
    QStringList nomes;
    for (const CampoChave &c : kCampos)
        nomes << QString::fromUtf8(c.nome);
    return nomes;
}

// Joined with the key's own separator, so the one entry fills positions 47 to 52 once the key is
// split. The column order must match the A and a rows of kCampos. An empty value keeps its place
// between separators.
QString BlocoAgenciaHomologacao(TDataSet &agencia)
{
    QStringList valores;
    for (const char *coluna : {"CODIGO_AGENCIA_DEFAULT", "DIGITO_AGENCIA_DEFAULT", "CODIGO_AGENCIA_CORRESPONDENTE",
                               "DIGITO_AGENCIA_CORRESPONDENTE", "NUMERO_CONTA_CORRESPONDENTE",
                               "DIGITO_CONTA_CORRESPONDENTE"})
        valores << texto(agencia, coluna);
    return valores.join(kSeparador);
}

// Walks kCampos in order and adds one entry per row, except that the agency block arrives ready
// joined. Empty values are added too, as leaving one out would shift all those after it.
QString MontaChaveHomologacao(TDataSet &tituloBanco, TDataSet &parametrosFinanceiro, TDataSet &parametrosVenda,
                              const QString &blocoAgencia, const QString &postoAgencia, const QString &observacao)
{
    QStringList valores;
    for (const CampoChave &c : kCampos) {
        switch (c.fonte) {
        case 'T': valores << texto(tituloBanco, c.coluna); break;
        case 'F': valores << texto(parametrosFinanceiro, c.coluna); break;
        case 'V': valores << texto(parametrosVenda, c.coluna); break;
        case 'O': valores << observacao; break;
        case 'P': valores << postoAgencia; break;
        case 'A': valores << blocoAgencia; break;
        default: break;  // the agency block's other five values came with its first
        }
    }
    return valores.join(kSeparador);
}

// Loads the approval row of an account and collection kind. The instance is cleared first, so when
// no row exists it holds no data of an earlier account, and the caller sees this by the id 0.
// Should several rows match, the one with the lowest id is taken.
void CarregaHomologacao(double conta, double especie)
{
    THomologacaoBoleto &h = HomologacaoBoleto;
    h.Limpa();
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, CHAVE_BOLETO, DATA_CHAVE_BOLETO, USUARIO_CHAVE_BOLETO,"
        "       VERSAO_CHAVE_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE"
        "  FROM KALDO_FIN.HOMOLOGACAO_BOLETO"
        " WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA AND ID_ESPECIE_COBRANCA = :ESPECIE"
        " ORDER BY ID_HOMOLOGACAO_BOLETO LIMIT 1"));
    q.ParamByName(QStringLiteral("CONTA")).SetAsFloat(conta);
    q.ParamByName(QStringLiteral("ESPECIE")).SetAsFloat(especie);
    q.Open();
    if (q.Eof())
        return;
    h.Id_homologacao_boleto = q.FieldByName(QStringLiteral("ID_HOMOLOGACAO_BOLETO")).AsFloat();
    h.Homologado = texto(q, "HOMOLOGADO");
    h.Chave_boleto = texto(q, "CHAVE_BOLETO");
    h.Data_chave_boleto = texto(q, "DATA_CHAVE_BOLETO");
    h.Usuario_chave_boleto = texto(q, "USUARIO_CHAVE_BOLETO");
    h.Versao_chave_boleto = texto(q, "VERSAO_CHAVE_BOLETO");
    h.Id_especie_cobranca = q.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat();
    h.sequencial_conta_corrente = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
}

// Checks the title on which TituloBanco stands. The data set pointers must be valid; the two
// parameter sets are read just for key version 1. An account without an approval row ends the
// check without a message.
void VerificaHomologacaoBoleto(const TFormularioHomologacao &f, const TAvisosHomologacao &avisos)
{
    THomologacaoBoleto &h = HomologacaoBoleto;
    // Declared before the first return, so the shared instance is cleared on each way out,
    // exceptions included.
    const LimpaAoSair limpa;
    TDataSet &titulo = *f.TituloBanco;
    if (!titulo.Active() || titulo.IsEmpty())
        return;
    // Runs before the approval row is looked up, so an account without one also leaves the table
    // empty. A closed or empty selection has returned by now and leaves the earlier rows in place.
    limpaDivergencias();
    h.Limpa();

    const TField &correspondente = titulo.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
    // The correspondent account, when there is one, takes precedence over the default account;
    // SqlHomologacaoTituloBanco joins the account by the same rule, so the range fields in the key
    // belong to the account checked here.
    const double conta = correspondente.IsNull() ? titulo.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).AsFloat()
                                                 : correspondente.AsFloat();
    CarregaHomologacao(conta, titulo.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat());
    if (h.Id_homologacao_boleto == 0)
        return;

    // Set after loading, because CarregaHomologacao clears the instance.
    h.Sequencial_titulo_receber = titulo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    // A row without a version, or with version 0, is treated as version 1, the one layout built
    // here.
    if (h.Versao_chave_boleto.isEmpty() || h.Versao_chave_boleto == QLatin1String("0"))
        h.Versao_chave_boleto = QStringLiteral("1");
    QString chave;
    // Any other version leaves the key empty; ComparaChaveHomologacao then returns without
    // comparing.
    if (h.Versao_chave_boleto == QLatin1String("1"))
        chave = MontaChaveHomologacao(titulo, *f.ParametrosFinanceiro, *f.ParametrosVenda, f.BlocoAgencia,
                                      f.PostoAgencia, f.Observacao);
    const QString codificada = chave.isEmpty() ? chave : CodificaTexto(QStringLiteral("E"), chave, QString());

    const QString homologado = VariantText::AsString(h.Homologado);
    // Empty and "0" mean the account is still under approval: each check overwrites the stored key
    // and warns the user. Any other value means approved, and the stored key is compared but left
    // unchanged.
    if (homologado != QLatin1String("0") && !homologado.isEmpty()) {
        ComparaChaveHomologacao(chave, avisos);
    } else {
        // The warning follows the commit inside this call, so the key is stored before the user is
        // told.
        GravaChaveHomologacao(codificada);
        avisos.Advertencia(Textos::tr("ATENÇÃO! Conta Corrente em Homologação!"), Textos::tr(".:: Advertência ::."));
    }
}

// Takes the current key in plain form and decodes the stored one. Differing values are recorded as
// rows without a message; the caller learns of them through ExisteDivergenciaHomologacao. A
// differing number of values is recorded as one row and also reported as an error.
void ComparaChaveHomologacao(const QString &chaveAtual, const TAvisosHomologacao &avisos)
{
    const THomologacaoBoleto &h = HomologacaoBoleto;
    const QString armazenada =
        h.Chave_boleto.isEmpty() ? QString() : CodificaTexto(QStringLiteral("D"), h.Chave_boleto, QString());
    const QStringList antigos = DivideTexto(armazenada, kSeparador);
    const QStringList novos = DivideTexto(chaveAtual, kSeparador);
    if (h.Versao_chave_boleto != QLatin1String("1"))
        return;

    // The rows of one comparison are committed together, after the last insert.
    TTransaction transacao(TDatabase::Resolve(QStringLiteral("Data_Base")));
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO KALDO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA,"
        "  SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO)"
        " VALUES (:CONTA, :ESPECIE, :TITULO, :CAMPO, :ANTIGO, :NOVO)"));
    // With unequal counts the positions no longer match up, so values are not compared one by one.
    const bool mesmaQuantidade = antigos.size() == novos.size();
    if (mesmaQuantidade) {
        // Bounded by the table as well, since each position needs a name from kCampos.
        const qsizetype campos = std::min<qsizetype>(novos.size(), qsizetype(kCampos.size()));
        for (qsizetype i = 0; i < campos; ++i)
            if (antigos.at(i) != novos.at(i))
                insereDivergencia(q, QString::fromUtf8(kCampos.at(size_t(i)).nome), antigos.at(i), novos.at(i));
    } else {
        // Both figures are the number of pieces less one: a key of 58 values is recorded as 57.
        insereDivergencia(q, QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE"),
                          FloatToStr(double(antigos.size() - 1)), FloatToStr(double(novos.size() - 1)));
    }
    transacao.Commit();
    // Called after the commit, so the row is stored whatever the callback does.
    if (!mesmaQuantidade)
        avisos.Erro(Textos::tr("Houve Alteração na quantidade de registro que compõem a chave de homologação!"),
                    Textos::tr(".:: Erro ::."));
}

// Stores the encoded key in the loaded approval row and adds a line to the history, both in one
// transaction. It needs the id, account, kind and title of the shared instance.
void GravaChaveHomologacao(const QString &chaveCodificada)
{
    const THomologacaoBoleto &h = HomologacaoBoleto;
    // Read once, so the approval row and its history line carry the same time.
    const QDateTime agora = DataHoraServidor();
    const QString usuario = UsuarioBanco();
    bool numerica = false;
    const int versao = h.Versao_chave_boleto.toInt(&numerica);

    TTransaction transacao(TDatabase::Resolve(QStringLiteral("Data_Base")));
    TQuery atualiza;
    // The approval flag keeps its value; just a Null becomes 0. Storing a key therefore does not
    // approve the account.
    atualiza.SQL.SetText(QStringLiteral(
        "UPDATE KALDO_FIN.HOMOLOGACAO_BOLETO"
        "   SET CHAVE_BOLETO = :CHAVE, HOMOLOGADO = COALESCE(HOMOLOGADO, 0), DATA_CHAVE_BOLETO = :DATA,"
        "       USUARIO_CHAVE_BOLETO = :USUARIO, VERSAO_CHAVE_BOLETO = :VERSAO"
        " WHERE ID_HOMOLOGACAO_BOLETO = :ID"));
    atualiza.ParamByName(QStringLiteral("CHAVE")).SetAsString(chaveCodificada);
    atualiza.ParamByName(QStringLiteral("DATA")).SetAsDateTime(agora);
    atualiza.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
    // A version text that is not a whole number is stored as 1.
    atualiza.ParamByName(QStringLiteral("VERSAO")).SetAsInteger(numerica ? versao : 1);
    atualiza.ParamByName(QStringLiteral("ID")).SetAsFloat(h.Id_homologacao_boleto);
    atualiza.ExecSQL();

    TQuery historico;
    historico.SQL.SetText(QStringLiteral(
        "INSERT INTO KALDO_FIN.HISTORICO_HOMOLOGACAO (ID_HISTORICO_HOMOLOGACAO, SEQUENCIAL_CONTA_CORRENTE,"
        "  ID_ESPECIE_COBRANCA, TIPO, SEQUENCIAL_TITULO_RECEBER, USUARIO, DATA)"
        " VALUES (:ID, :CONTA, :ESPECIE, 'B', :TITULO, :USUARIO, :DATA)"));
    historico.ParamByName(QStringLiteral("ID")).SetAsFloat(ProximoSequencial(QStringLiteral("kaldo_fin.sq_historico_homologacao")));
    historico.ParamByName(QStringLiteral("CONTA")).SetAsFloat(h.sequencial_conta_corrente);
    historico.ParamByName(QStringLiteral("ESPECIE")).SetAsFloat(h.Id_especie_cobranca);
    historico.ParamByName(QStringLiteral("TITULO")).SetAsFloat(h.Sequencial_titulo_receber);
    historico.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
    historico.ParamByName(QStringLiteral("DATA")).SetAsDateTime(agora);
    historico.ExecSQL();
    transacao.Commit();
}

// Counts the rows of all accounts, which works because each check empties the table first. It must
// be asked before the next check starts.
bool ExisteDivergenciaHomologacao()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT COUNT(*) AS QUANTIDADE FROM KALDO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"));
    q.Open();
    return q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() > 0;
}

// Wraps the slip selection to add the bank, kind and account columns that kCampos expects from the
// title query. Origin "M" is not "A", so the selection works on the titles under key 10. The left
// joins keep a title whose bank, kind or account is not found, with those columns Null. The order
// is set again outside, as a subquery's order does not bind the outer result.
QString SqlHomologacaoTituloBanco(const QString &textoSelecao)
{
    return QStringLiteral(
               "SELECT S.*, B.NUMERO_DOCUMENTO_BOLETO, EC.IMPRESSAO_VENCIMENTO_FAT, EC.VALOR_MINIMO_BOLETO,\n"
               "       EC.TAXA_ADICIONAL, CC.NOSSO_NUMERO_INI, CC.NOSSO_NUMERO_FIM, CC.PREFIXO_BOLETO,\n"
               "       CC.QUANTIDADE_RESTA_MSG, CC.FLAG_MENSAGEM\n"
               "  FROM (")
           + SqlSelecaoBoleto(textoSelecao, QStringLiteral("M"))
           + QStringLiteral(
               ") S\n"
               "  LEFT JOIN KALDO_FIN.BANCO B ON B.CODIGO_BANCO = S.CODIGO_BANCO\n"
               "  LEFT JOIN KALDO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = S.ID_ESPECIE_COBRANCA\n"
               "  LEFT JOIN KALDO_FIN.CONTA_CORRENTE CC\n"
               "    ON CC.SEQUENCIAL_CONTA_CORRENTE = COALESCE(S.SEQ_CONTA_CORRESPONDENTE, S.SEQ_CONTA_CORRENTE_DEFAULT)\n"
               " ORDER BY S.SEQUENCIAL_TITULO_RECEBER");
}
