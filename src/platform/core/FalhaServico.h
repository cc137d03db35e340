#pragma once
// What the clerk reads when an outside service's answer is lost or cannot
// be read, for every outside service (REST over HttpClient, SOAP over
// TClienteSoap): one short sentence per way an exchange fails (refused,
// unknown host, refused TLS, a request refused before it left, a time-out,
// a dropped connection, an empty, unreadable or cut answer, an error status
// without readable words). The sentence names the record the operation was
// for and, once the request had left and it may change something at the
// service, says that the service may already have acted and where to check.
// Transport, parser and class texts and the answer's raw bytes never enter
// it: they belong to the trace and the integration log. A reply the service
// wrote readably (a 500 with a text body, a JSON refusal) is its own words
// and is shown as it came.
#include "platform/core/Exceptions.h"
#include "platform/core/HttpClient.h"

#include <QString>

// The format an answer must read in.
enum class TFormatoResposta { Json, Xml };

// How an exchange ended, as far as the clerk is concerned.
enum class TFalhaServico {
    Nenhuma,        // a whole answer: in its format, or words the service wrote readably
    Recusada,       // nothing listens at the address: nothing left
    SemEndereco,    // the host is unknown: nothing left
    Tls,            // the secure connection was refused: nothing left
    Invalida,       // refused before sending (the address, the CA file): nothing left
    TempoEsgotado,  // no answer in time
    Interrompida,   // the connection dropped before a whole answer
    Vazia,          // an answer without content where one was expected
    Ilegivel,       // bytes that are neither the format nor readable words
    Incompleta,     // an answer that stops short
    ErroHttp,       // an error status (the words, when readable, in the detail)
    Outra,          // another transport failure
};

// What an operation was for, in the clerk's words.
struct TAssuntoServico
{
    // The record: "a viagem faturada do romaneio 700", "o CT-e 1234".
    QString registro;
    // Where the clerk sees what the service did: "no portal de averbação da seguradora".
    QString consulta;
    // The request may change something at the service (a send, not a lookup).
    bool altera = true;
};

// Text that reads as words: not blank, no control character but tab and
// line breaks, no byte the decoder could not read.
bool TextoLegivel(const QString &texto);
// How a text reads in the format: whole (Nenhuma), readable words that
// never open the format (Nenhuma), empty (Vazia), opened as the format and
// stopped short inside it (Incompleta), or spoilt: unreadable bytes, or
// opened as the format and broken inside (Ilegivel).
TFalhaServico FalhaTexto(const QString &texto, TFormatoResposta formato);
// How an answer of the HTTP helper ended: its transport failure, else an
// error status without readable words (ErroHttp), else how its body reads.
// A body cut short of its length, which the helper reports as a dropped
// connection, is Incompleta.
TFalhaServico FalhaResposta(const HttpResponse &resposta, TFormatoResposta formato);

// The clerk's sentence of a failure (not Nenhuma): starts in small letters
// and has no full stop, so it follows a fixed prefix ("Atenção! Falha no
// Envio de Viagem Faturada - "); FraseServico makes it
// stand alone. status: the error status of ErroHttp; detalhe: the service's
// words of ErroHttp, the helper's own text of Invalida (never a transport
// text of Qt's).
QString TextoFalhaServico(TFalhaServico falha, const TAssuntoServico &assunto, int status = 0,
                          const QString &detalhe = {});
// A clause as a sentence of its own: first letter in capitals, full stop.
QString FraseServico(const QString &clausula);
// The reply as the clerk may read it: the service's own text when it reads
// (whatever its status), else the sentence of its failure.
QString RespostaParaAtendente(const HttpResponse &resposta, TFormatoResposta formato, const TAssuntoServico &assunto);
// The same, a failure's sentence made to stand alone (FraseServico): for
// a fixed prefix that ends the line ("Erro ao executar ").
QString FraseParaAtendente(const HttpResponse &resposta, TFormatoResposta formato, const TAssuntoServico &assunto);

// A failed exchange told in the clerk's words (the SOAP client raises it):
// its message names the record the client was told of, and the caller that
// knows the record better tells it again with Para.
class EFalhaServico : public Exception
{
public:
    EFalhaServico(TFalhaServico falha, const TAssuntoServico &assunto, int status = 0, QString detalhe = {});
    TFalhaServico Falha() const noexcept { return m_falha; }
    // The same failure, for that record, as a sentence.
    QString Para(const TAssuntoServico &assunto) const;
    QString ClassName() const override { return QStringLiteral("EFalhaServico"); }

private:
    TFalhaServico m_falha;
    int m_status;
    QString m_detalhe;
};
