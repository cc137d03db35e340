/*
 * Keeps rendered slips in the database with their receivable titles, writes them back out as
 * files, and runs the queries needed around a slip. Reading, by carregarBoleto or by a
 * reservation, ends in one shared writer that puts the bytes in the private folder and answers a
 * failure with an empty path. Storing goes through the two statements held by TGravacaoBoleto,
 * which the free functions build afresh for a single title. A reservation moves from title to
 * title: m_titulo remembers the one held, and the next call passes it on to be released. The
 * placeholder functions swallow database errors, while the storing functions let them reach the
 * caller.
 */
#include "boleto/core/U_BoletoArmazenado.h"

#include "framework/core/U_RotinasTexto.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TField.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Binds a single numeric parameter, so it suits only statements with exactly one. The query is
// left open on its first row, and callers test Eof straight away.
void abrir(TQuery &q, const QString &sql, const QString &parametro, double valor)
{
    q.SQL.SetText(sql);
    q.ParamByName(parametro).SetAsFloat(valor);
    q.Open();
}

// The first row's column as text; empty when there is no row or it is null.
QString primeiroTexto(const QString &sql, const QString &parametro, double valor, const QString &coluna)
{
    TQuery q;
    abrir(q, sql, parametro, valor);
    return q.Eof() ? QString() : q.FieldByName(coluna).AsString();
}

}  // namespace

bool ExisteBoletoGerado(double sequencialTitulo)
{
    TQuery q;
    // Selects a constant and stops at the first row, so no PDF bytes are fetched just to learn
    // that a slip exists.
    abrir(q,
          QStringLiteral("SELECT 1 FROM KALDO_FIN.TITULO_RECEBER_BOLETO"
                         " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ_BOLETO LIMIT 1"),
          QStringLiteral("SEQ_BOLETO"), sequencialTitulo);
    return !q.Eof();
}

QString NomeArquivoBoletoTemporario(double sequencialTitulo)
{
    // Only the digits of the date-time text are kept, so its separators never reach the file name.
    // With a text of "05/03/2024 14:07:09", title 1234 gives "Tit123405032024140709.pdf".
    return QStringLiteral("Tit") + FloatToStr(sequencialTitulo)
           + SomenteNumeros(DateTimeToStr(QDateTime::currentDateTime())) + QStringLiteral(".pdf");
}

QString NomeArquivoBoletoArmazenado(const QString &nomeArquivo, double sequencialTitulo)
{
    QString nome = nomeArquivo.trimmed();
    // Outside Windows QFileInfo splits only at "/", so backslashes are turned first. Otherwise
    // "C:\boletos\a.pdf" would count as one long file name instead of giving "a.pdf".
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = NomeArquivoValido(QFileInfo(nome).fileName()).trimmed();
    // Tested after the cleaning, because that is what can leave nothing: "pasta/" has an empty
    // file-name part. The names "." and ".." would point at a folder, not a file.
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return NomeArquivoBoletoTemporario(sequencialTitulo);
    return nome;
}

namespace {

// A stored slip's bytes written into the private folder; empty when it has
// none or the file cannot be written.
QString escreverBoletoArmazenado(const TDataSet &q, double sequencialTitulo)
{
    // Needs a query standing on a row with BOLETO_IMPRESSO and NOME_ARQUIVO. A null or zero-length
    // blob counts as no slip, so an empty PDF is never written.
    const QByteArray bytes = q.FieldByName(QStringLiteral("BOLETO_IMPRESSO")).AsBytes();
    if (bytes.isEmpty())
        return {};
    const QString caminho = PrivateTempFolder::FilePath(
        NomeArquivoBoletoArmazenado(q.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString(), sequencialTitulo));
    // QSaveFile writes to a temporary file and renames it on commit. Any return before that leaves
    // an earlier file of the same name as it was.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return {};
    if (arquivo.write(bytes) != bytes.size() || !arquivo.commit())
        return {};
    return caminho;
}

} // namespace

QString carregarBoleto(double sequencialTitulo)
{
    try {
        TQuery q;
        // Slips with the same creation date are ordered by the higher id, so the choice of the
        // newest stays the same from call to call.
        abrir(q,
              QStringLiteral("SELECT /*PRG# 0000*/ BOLETO_IMPRESSO, NOME_ARQUIVO"
                             "  FROM KALDO_FIN.TITULO_RECEBER_BOLETO"
                             " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"
                             " ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC LIMIT 1"),
              QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), sequencialTitulo);
        return q.Eof() ? QString() : escreverBoletoArmazenado(q, sequencialTitulo);
    } catch (...) {
        return {};
    }
}

TReservaBoletoTitulo::TReservaBoletoTitulo()
{
    // The casts give the arguments a type even when null is bound, as happens to ANTERIOR on the
    // first claim and to TITULO on a release. COM_BOLETO travels as 0 or 1 and the comparison
    // makes it a boolean.
    m_q.SQL.SetText(QStringLiteral(
        "SELECT RESERVADO, BOLETO_IMPRESSO, NOME_ARQUIVO"
        "  FROM KALDO_FIN.RESERVA_BOLETO_TITULO(CAST(:TITULO AS NUMERIC), CAST(:ANTERIOR AS NUMERIC),"
        "                                       CAST(:COM_BOLETO AS INTEGER) = 1)"));
}

TReservaBoletoTitulo::~TReservaBoletoTitulo()
{
    try {
        Liberar();
    } catch (...) {
    }
}

// Claim and release share this one statement. After title 10, claiming 11 sends TITULO 11 and
// ANTERIOR 10; letting go then sends a null TITULO and ANTERIOR 11.
void TReservaBoletoTitulo::abrir(const QVariant &titulo, bool comBoleto)
{
    // A call that raised after Open can have left the query open, so it is closed before the
    // parameters change.
    m_q.Close();
    TParam &t = m_q.ParamByName(QStringLiteral("TITULO"));
    t.SetDataType(TFieldType::ftFloat);
    t.SetValue(titulo);
    TParam &anterior = m_q.ParamByName(QStringLiteral("ANTERIOR"));
    anterior.SetDataType(TFieldType::ftFloat);
    // Must be read before the reset below, or the held title would go out as null and not be named
    // for release.
    anterior.SetValue(m_titulo ? QVariant(*m_titulo) : QVariant());
    m_q.ParamByName(QStringLiteral("COM_BOLETO")).SetAsInteger(comBoleto ? 1 : 0);
    // The previous title is let go as soon as the statement runs.
    m_titulo.reset();
    m_q.Open();
}

bool TReservaBoletoTitulo::Reservar(double sequencialTitulo, bool comBoleto, QString &caminho)
{
    caminho.clear();
    abrir(sequencialTitulo, comBoleto);
    const bool reservado = m_q.FieldByName(QStringLiteral("RESERVADO")).Value().toBool();
    // Remembered only when the claim succeeded, so a title held by another run is never sent later
    // as ANTERIOR.
    if (reservado)
        m_titulo = sequencialTitulo;
    if (comBoleto) {
        // Trouble with the stored slip must not undo the claim. The path is emptied and the result
        // then rests on the reservation alone.
        try {
            caminho = escreverBoletoArmazenado(m_q, sequencialTitulo);
        } catch (...) {
            caminho.clear();
        }
    }
    m_q.Close();
    // A stored slip can be reused even while another run holds the title, so a path is enough for
    // true.
    return reservado || !caminho.isEmpty();
}

void TReservaBoletoTitulo::Liberar()
{
    // With nothing held no statement runs, so the destructor costs nothing after an explicit
    // release. Since abrir forgets the title before executing, a release that raised is not
    // repeated by the destructor.
    if (!m_titulo)
        return;
    abrir(QVariant(), false);
    m_q.Close();
}

TGravacaoBoleto::TGravacaoBoleto() : m_nossoNumero(QStringLiteral("data_base"))
{
    m_nossoNumero.SQL.SetText(
        QStringLiteral("SELECT kaldo_fin.nosso_numero_boleto(:p_sequencial_titulo_receber)"));
    // The typed line goes with the row: one statement, so both are stored or neither.
    m_gravacao.SQL.SetText(QStringLiteral(
        "WITH BOLETO AS ("
        " INSERT INTO KALDO_FIN.TITULO_RECEBER_BOLETO"
        " (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO,"
        "  USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO,"
        "  LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4,"
        "  LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8,"
        "  MENSAGEM_COMPLETA, JUSTIFICATIVA)"
        " VALUES (nextval('KALDO_FIN.SQ_TITULO_RECEBER_BOLETO'), :SEQUENCIAL_TITULO_RECEBER, :NOME_ARQUIVO,"
        "  :BOLETO_IMPRESSO, upper(session_user), KALDO.SYSDATE(), :ORIGEM, :VALOR_BOLETO,"
        "  :LINHA_INSTRUCAO_1, :LINHA_INSTRUCAO_2, :LINHA_INSTRUCAO_3, :LINHA_INSTRUCAO_4,"
        "  :LINHA_INSTRUCAO_5, :LINHA_INSTRUCAO_6, :LINHA_INSTRUCAO_7, :LINHA_INSTRUCAO_8,"
        "  :MENSAGEM_COMPLETA, :JUSTIFICATIVA))"
        " UPDATE KALDO_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = :LINHA_DIGITAVEL"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
}

void TGravacaoBoleto::GravarBoletoGerado(const TBoletoGerado &b)
{
    // The whole file is read before any parameter is bound, so an unreadable PDF raises before the
    // database is touched.
    QFile arquivo(b.Caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(
            QCoreApplication::translate("U_BoletoArmazenado", "Não foi possível ler o arquivo ") + b.Caminho);
    const QByteArray bytes = arquivo.readAll();
    arquivo.close();

    TQuery &q = m_gravacao;
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(b.SequencialTitulo);
    q.ParamByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(QFileInfo(b.Caminho).fileName());
    q.ParamByName(QStringLiteral("BOLETO_IMPRESSO")).SetAsBlob(bytes);
    q.ParamByName(QStringLiteral("ORIGEM")).SetAsString(b.Origem);
    q.ParamByName(QStringLiteral("VALOR_BOLETO")).SetAsFloat(b.ValorBoleto);
    // All eight are bound each time because the statement is reused. With three lines given, 4 to
    // 8 become empty instead of keeping the previous title's text; a ninth line would be ignored.
    for (int i = 0; i < 8; ++i)
        q.ParamByName(QStringLiteral("LINHA_INSTRUCAO_%1").arg(i + 1))
            .SetAsString(i < b.LinhasInstrucao.size() ? b.LinhasInstrucao.at(i) : QString());
    q.ParamByName(QStringLiteral("MENSAGEM_COMPLETA")).SetAsString(b.MensagemCompleta.join(QLatin1Char('\n')));
    q.ParamByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(b.Justificativa);
    q.ParamByName(QStringLiteral("LINHA_DIGITAVEL")).SetAsString(b.LinhaDigitavel);
    q.ExecSQL();
}

QString TGravacaoBoleto::GerarNossoNumero(double sequencialTitulo)
{
    TDatabase &db = m_nossoNumero.Database();
    QVariant numero;
    try {
        // One statement, its own transaction when none is open; one the
        // caller opened is committed with the number.
        m_nossoNumero.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsFloat(sequencialTitulo);
        m_nossoNumero.Open();
        // The value is taken out before the query closes. No row leaves an invalid variant, which
        // ends as empty text.
        numero = m_nossoNumero.Eof() ? QVariant() : m_nossoNumero.Fields(0).Value();
        m_nossoNumero.Close();
        if (db.InTransaction())
            db.Commit();
    } catch (...) {
        // The rollback also undoes whatever the caller had done in its open transaction; the error
        // is then passed on.
        m_nossoNumero.Close();
        if (db.InTransaction())
            db.Rollback();
        throw;
    }
    return VariantText::AsString(numero);
}

void GravarBoletoGerado(const TBoletoGerado &boleto)
{
    TGravacaoBoleto().GravarBoletoGerado(boleto);
}

QString GerarNossoNumero(double sequencialTitulo)
{
    return TGravacaoBoleto().GerarNossoNumero(sequencialTitulo);
}

QString SubstituirNumeroNota(const QString &modelo, double sequencialTitulo)
{
    try {
        // A title linked to several invoices shows the one with the lowest sequence. Without any,
        // the marker is replaced by empty text, whereas a failed read leaves it in the template.
        const QString nota = primeiroTexto(
            QStringLiteral("SELECT NS.NOTA_SAIDA FROM KALDO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
                           "  JOIN KALDO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"
                           " WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQ ORDER BY NS.SEQUENCIAL_NOTA_SAIDA LIMIT 1"),
            QStringLiteral("SEQ"), sequencialTitulo, QStringLiteral("NOTA_SAIDA"));
        return SubstituiTexto(modelo, QStringLiteral("<numero nota>"), nota);
    } catch (...) {
        return modelo;
    }
}

QString SubstituirNumeroPedido(const QString &modelo, double sequencialTitulo)
{
    try {
        // As with the invoice, the order with the lowest sequence is taken, and no related order
        // puts empty text in place of the marker.
        const QString pedido = primeiroTexto(
            QStringLiteral("SELECT P.NUMERO_PEDIDO FROM KALDO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
                           "  JOIN KALDO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO"
                           " WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQ ORDER BY P.SEQUENCIAL_PEDIDO LIMIT 1"),
            QStringLiteral("SEQ"), sequencialTitulo, QStringLiteral("NUMERO_PEDIDO"));
        return SubstituiTexto(modelo, QStringLiteral("<numero pedido>"), pedido);
    } catch (...) {
        return modelo;
    }
}

QString SubstituirCodigoClienteAgente(const QString &modelo, double sequencialTitulo)
{
    try {
        TQuery q;
        abrir(q,
              QStringLiteral("SELECT CODIGO_CLIENTE, CODIGO_REPRESENTANTE FROM KALDO_FIN.TITULO_RECEBER"
                             " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ"),
              QStringLiteral("SEQ"), sequencialTitulo);
        const QString cliente = q.Eof() ? QString() : q.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsString();
        const QString agente = q.Eof() ? QString() : q.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).AsString();
        // Both codes come from the same row, so one query serves the two markers; the agent's is
        // replaced in the text that already carries the client's.
        return SubstituiTexto(SubstituiTexto(modelo, QStringLiteral("<codigo cliente>"), cliente),
                              QStringLiteral("<codigo agente>"), agente);
    } catch (...) {
        return modelo;
    }
}

QString EmailsFinanceirosEntidade(double idEntidade)
{
    TQuery q;
    abrir(q,
          QStringLiteral("SELECT E.CODIGO_ENTIDADE, E.NOME, M.EMAIL, M.TIPO_MAIL"
                         "  FROM KALDO_VEN.ENTIDADE E JOIN KALDO_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = E.ID_ENTIDADE"
                         " WHERE E.ID_ENTIDADE = :id_entidade AND M.TIPO_MAIL = 'FI'"
                         " ORDER BY M.ID_ENTIDADE_EMAIL"),
          QStringLiteral("id_entidade"), idEntidade);
    QStringList emails;
    // No matching row gives empty text, and a single address carries no separator. A failed query
    // raises here.
    for (q.First(); !q.Eof(); q.Next())
        emails << q.FieldByName(QStringLiteral("EMAIL")).AsString();
    return emails.join(QLatin1Char(';'));
}
