/*
 * Turns one receivable title into an e-mail notice and hands it to the caller's composer.
 * GerarNotificacaoEnvioBoleto checks the company's switch, reads title, client, company and
 * template as one row, fills a TNotificacoes with tags and the slip file, and passes it on when
 * both sender and recipients are known. Reports go through the callbacks of
 * TSaidaNotificacaoBoleto, each tested before it is called. AvisoEmailExibido is shared by
 * successive titles: the first one with a missing address is reported and fails, later ones pass
 * silently until the flag is cleared.
 */
#include "boleto/core/U_BoletoNotificacao.h"

#include "boleto/core/U_BoletoArmazenado.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TField.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QFileInfo>

bool AvisoEmailExibido = false;

namespace {

// The switch belongs to the company, so it is found through the title. An unknown title, a company
// without a parameter row and a switch other than 1 all give an empty result, hence false.
bool enviaBoletoPorEmail(double sequencialTitulo)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT 1 FROM KALDO_FIN.TITULO_RECEBER TR, KALDO_FIN.PARAMETROS P"
        " WHERE TR.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND P.ENVIAR_EMAIL_BOLETO = 1"
        "   AND TR.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(sequencialTitulo);
    q.Open();
    return !q.Eof();
}

// Built to give one row per title: the lateral subquery takes just the note with the lowest
// sequential, so a title tied to several notes does not multiply. Template, process and note are
// left joins and may come back Null; client, company and the active switch are required for a row.
const char *const kSqlDadosEmail =
    "SELECT P.ENVIAR_EMAIL_BOLETO, P.ID_AUTO_TEXTO, A.ASSUNTO, A.MENSAGEM, PN.REMETENTE_DEFAULT,"
    "       C.ID_ENTIDADE, C.RAZAO_SOCIAL, C.CGC AS CLIENTE_CNPJ, A.ID_PROCESSO_NOTIFICACAO,"
    "       TR.CODIGO_EMPRESA, TR.SEQUENCIAL_TITULO_RECEBER, E.CGC AS EMPRESA_CNPJ,"
    "       E.RAZAO_SOCIAL AS EMPRESA_RAZAO_SOCIAL, E.ENDERECO AS EMPRESA_ENDERECO, E.CEP AS EMPRESA_CEP,"
    "       E.UF AS EMPRESA_UF, E.CIDADE AS EMPRESA_CIDADE, NS.NOTA_SAIDA, TR.DATA_VENCIMENTO"
    "  FROM KALDO_FIN.TITULO_RECEBER TR"
    "  JOIN KALDO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE"
    "  JOIN KALDO_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = TR.CODIGO_EMPRESA AND P.ENVIAR_EMAIL_BOLETO = 1"
    "  JOIN KALDO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA"
    "  LEFT JOIN KALDO.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO"
    "  LEFT JOIN KALDO.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO"
    "  LEFT JOIN LATERAL (SELECT N.NOTA_SAIDA FROM KALDO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
    "                       JOIN KALDO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"
    "                      WHERE R.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER"
    "                      ORDER BY N.SEQUENCIAL_NOTA_SAIDA LIMIT 1) NS ON TRUE"
    " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER";

struct TNFeTitulo
{
    QString Numero, Serie;
};

// Follows the title through its related outgoing note to the fiscal note, for the text of the
// console lines. Without a match both members stay empty and the line is written without number
// and series.
TNFeTitulo nfeAutorizada(double sequencialTitulo)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "select nf.numero_documento, nf.serie"
        "  from kaldo_fin.titulo_receber tr, kaldo_fin.relacionamento_titulo_receber rt,"
        "       kaldo_mat.nota_saida ns, kaldo_nfe.nota_fiscal nf"
        " where tr.sequencial_titulo_receber = rt.sequencial_titulo_receber"
        "   and rt.sequencial_nota_saida = ns.sequencial_nota_saida"
        "   and ns.id_nota_fiscal = nf.id_nota_fiscal"
        "   and ns.situacao = 'I' and nf.situacao = 'A'"
        "   and tr.sequencial_titulo_receber = cast(:sequencial_titulo_receber as numeric)"));
    // The statement casts this text to numeric, which needs a point as decimal separator, so a
    // comma from FloatToStr is replaced: "12,5" becomes "12.5".
    q.ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsString(FloatToStr(sequencialTitulo).replace(u',', u'.'));
    q.Open();
    if (q.Eof())
        return {};
    return {q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString(),
            q.FieldByName(QStringLiteral("SERIE")).AsString()};
}

}  // namespace

// The order of the steps matters to the result: the two early returns mean nothing is to be sent
// and count as success, before any data is read or a stored slip is written out. The
// missing-address test comes last, after the notice is complete.
bool GerarNotificacaoEnvioBoleto(const TSaidaNotificacaoBoleto &saida, double sequencialTitulo,
                                 const QString &caminho, bool enviar)
{
    if (!enviar)
        return true;
    if (!enviaBoletoPorEmail(sequencialTitulo))
        return true;

    TQuery dados;
    dados.SQL.SetText(QString::fromLatin1(kSqlDadosEmail));
    dados.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(sequencialTitulo);
    dados.Open();
    const auto campo = [&](const char *nome) -> TField & { return dados.FieldByName(QString::fromLatin1(nome)); };
    if (dados.Eof()) {
        // The message goes to one place: the console log when that window exists, the warning box
        // otherwise.
        const bool console = saida.ConsoleExiste && saida.ConsoleExiste();
        if (console && saida.LogVermelho)
            saida.LogVermelho(QCoreApplication::translate("TF_eDocImpressaoBoleto", "Esta empresa não está com parâmetros de Notificação configurados."));
        else if (!console && saida.Aviso)
            saida.Aviso(QCoreApplication::translate("TF_eDocImpressaoBoleto", "ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados."));
        return true;
    }
    const QString destinatarios = EmailsFinanceirosEntidade(campo("ID_ENTIDADE").AsFloat());
    const QString remetente = campo("REMETENTE_DEFAULT").AsString();

    auto notificacao = std::make_shared<TNotificacoes>();
    // The title's number is the notice's key, together with the table name below; it also serves
    // as the key in the list handed to the composer.
    notificacao->chave = sequencialTitulo;
    notificacao->tabela = QStringLiteral("KALDO_FIN.TITULO_RECEBER");
    notificacao->remetente = remetente;
    notificacao->destinatario = destinatarios;
    notificacao->assunto = campo("ASSUNTO").AsString();
    notificacao->mensagem = campo("MENSAGEM").AsString();
    notificacao->nome = campo("RAZAO_SOCIAL").AsString();
    // Company and process are passed as variants, not text, so a Null process from the left join
    // is not turned into an empty string here.
    notificacao->codigoEmpresa = campo("CODIGO_EMPRESA").Value();
    notificacao->idProcesso = campo("ID_PROCESSO_NOTIFICACAO").Value();
    TEntidade &entidade = *notificacao->Entidade;
    entidade.idEntidade = campo("ID_ENTIDADE").Value();
    // The tags for overdue, upcoming and open titles and for the credit limit are registered with
    // empty text, as nothing here computes them. A Null due date also gives empty text instead of
    // a formatted date.
    const QString tags[][2] = {
        {QStringLiteral("<EMPRESA_CNPJ>"), campo("EMPRESA_CNPJ").AsString()},
        {QStringLiteral("<EMPRESA_RAZAO_SOCIAL>"), campo("EMPRESA_RAZAO_SOCIAL").AsString()},
        {QStringLiteral("<EMPRESA_ENDERECO>"), campo("EMPRESA_ENDERECO").AsString()},
        {QStringLiteral("<EMPRESA_CEP>"), campo("EMPRESA_CEP").AsString()},
        {QStringLiteral("<EMPRESA_UF>"), campo("EMPRESA_UF").AsString()},
        {QStringLiteral("<EMPRESA_CIDADE>"), campo("EMPRESA_CIDADE").AsString()},
        {QStringLiteral("<CLIENTE_CNPJ>"), campo("CLIENTE_CNPJ").AsString()},
        {QStringLiteral("<CLIENTE_RAZAO_SOCIAL>"), campo("RAZAO_SOCIAL").AsString()},
        {QStringLiteral("<CLIENTE_LISTA_ATRASADOS>"), QString()},
        {QStringLiteral("<CLIENTE_TOTAL_ATRASADOS>"), QString()},
        {QStringLiteral("<CLIENTE_LISTA_VENCER>"), QString()},
        {QStringLiteral("<CLIENTE_TOTAL_VENCER>"), QString()},
        {QStringLiteral("<CLIENTE_LISTA_ABERTOS>"), QString()},
        {QStringLiteral("<CLIENTE_TOTAL_ABERTOS>"), QString()},
        {QStringLiteral("<CLIENTE_LIMITE_CREDITO>"), QString()},
        {QStringLiteral("<CLIENTE_SALDO_LIMITE_CREDITO>"), QString()},
        {QStringLiteral("<TITULO_DATA_VENCIMENTO>"),
         campo("DATA_VENCIMENTO").IsNull() ? QString() : DateTimeToStr(campo("DATA_VENCIMENTO").AsDateTime())},
        {QStringLiteral("<TITULO_NUMERO_NOTA>"), campo("NOTA_SAIDA").AsString()},
    };
    for (const auto &tag : tags)
        entidade.adicionarTag(tag[0], tag[1]);

    // A path from the caller wins; otherwise the stored slip is written out. If that gives no path
    // either, the notice goes on without an attachment and without the <LISTA_ANEXO> tag.
    const QString anexo = caminho.isEmpty() ? carregarBoleto(sequencialTitulo) : caminho;
    if (!anexo.isEmpty()) {
        auto a = std::make_shared<TAnexo>();
        a->nomeArquivo = QFileInfo(anexo).fileName();
        a->caminhoArquivo = anexo;
        a->tamanhoArquivo = getTamanhoArquivoFormatado(anexo);
        notificacao->ListaAnexos.AddObject(a->nomeArquivo.toString(), a);
        entidade.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), a->nomeArquivo);
    }

    // Both addresses must hold more than blanks. An unset Notificar counts as failure, unlike the
    // unset log and warning callbacks, which are just skipped.
    if (!destinatarios.trimmed().isEmpty() && !remetente.trimmed().isEmpty()) {
        TListaNotificacoes lista;
        lista.AddObject(VariantText::AsString(notificacao->chave), notificacao);
        return saida.Notificar && saida.Notificar(lista);
    }
    // Without a console the missing address is not reported, the flag stays as it was and the
    // result is true.
    if (AvisoEmailExibido || !(saida.ConsoleExiste && saida.ConsoleExiste()))
        return true;
    const TNFeTitulo nfe = nfeAutorizada(sequencialTitulo);
    if (saida.LogVermelho) {
        // The two tests are independent, so a title lacking both addresses writes two lines.
        if (remetente.trimmed().isEmpty())
            saida.LogVermelho(QCoreApplication::translate("TF_eDocImpressaoBoleto", "É necessário informar o email do remetente(Processo Notificação 1) para a NFe ")
                              + nfe.Numero + QCoreApplication::translate("TF_eDocImpressaoBoleto", " série ") + nfe.Serie);
        if (destinatarios.trimmed().isEmpty())
            saida.LogVermelho(
                QCoreApplication::translate("TF_eDocImpressaoBoleto", "É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) para a NFe ")
                + nfe.Numero + QCoreApplication::translate("TF_eDocImpressaoBoleto", " série ") + nfe.Serie);
    }
    // With three titles in a row lacking a recipient and the console open, the first writes its
    // line and returns false; the second and third leave at the test above with true.
    AvisoEmailExibido = true;
    return false;
}

// The empty path makes the full version attach the title's stored slip.
bool GerarNotificacaoEnvioBoleto(const TSaidaNotificacaoBoleto &saida, double sequencialTitulo, bool enviar)
{
    return GerarNotificacaoEnvioBoleto(saida, sequencialTitulo, QString(), enviar);
}
