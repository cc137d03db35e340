#pragma once
// Text helpers the windows share: clean-up and formatting of texts and
// numbers, the SHA-1 digest, URL encoding of request values, the reversible
// scrambler and the switching of optional blocks of report SQL. None touches
// the database or keeps state.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

class TQuery;

QString SomenteNumeros(const QString &texto);
// (largura - length of texto as given) blanks, then texto trimmed.
QString AlinhaDireita(const QString &texto, int largura);
// The digits as a 15-digit number with leading zeros.
QString FormataDocumento15(const QString &texto);
QString SubstituiCaractere(const QString &texto, QChar caractere, QChar substituto);
// Every occurrence, left to right, case-sensitive; an empty search changes nothing.
QString SubstituiTexto(const QString &texto, const QString &procurado, const QString &substituto);
// Deletes count characters at the 1-based position.
QString RemoveTrecho(const QString &texto, int posicao, int quantidade);
// Lines trimmed, each followed by a blank, joined and trimmed.
QString JuntaLinhas(const QString &texto);
// Line breaks removed, then split at every character of delimitadores.
QStringList DivideTexto(const QString &texto, const QString &delimitadores);
// "1.234,56" read with the module's decimal comma; padrao when it is no number.
double TextoParaValor(const QString &texto, double padrao);
void DecodificaDataHora(const QDateTime &dataHora, quint16 &ano, quint16 &mes, quint16 &dia, quint16 &hora,
                        quint16 &minuto, quint16 &segundo, quint16 &milissegundo);
// "Janeiro" … "Dezembro"; empty outside 1–12.
QString NomeMes(int mes);
QVariant IIf(bool condicao, const QVariant &seVerdadeiro, const QVariant &seFalso);
// The characters a file name cannot hold (" * / : < > ? \ |) become "-".
QString NomeArquivoValido(const QString &texto);
// Form and query values for the e-document manager: letters, digits and
// ! $ ' ( ) * - . @ _ stay, a blank is "+", the rest "%XX" of its UTF-8 bytes.
QString EncodeUrlParam(const QString &texto);

// The documents an operation acts on or refuses, as its question or its
// message names them: "rotulo: 12, 13" with every number up to ten of them,
// else "25 rotulo: the first ten e mais 15".
QString NomeiaDocumentos(const QString &rotulo, const QStringList &numeros);
// A question (or a refusal) and, after an empty line, the documents it is
// about (NomeiaDocumentos); the text alone when there are none.
QString TextoComDocumentos(const QString &texto, const QString &rotulo, const QStringList &numeros);

// SHA-1 of the text taken one byte per character (Latin-1).
QByteArray CalculaSHA1(const QString &texto);
// 40 lower-case hexadecimal digits.
QString SHA1Hexadecimal(const QByteArray &digest);

// The module's reversible scrambler for short texts: obfuscation, not
// protection. Mode "E" gives hexadecimal digits (a random first byte, so
// the same text scrambles differently each time), "D" gives the text back
// with the same key; any other mode gives "". The working key is chave
// followed by the deployment setting "CodificaTexto", which must be set.
QString CodificaTexto(const QString &modo, const QString &texto, const QString &chave);

// Optional blocks of report SQL: active "/*NAME(I)*/ … /*NAME(F)*/", inactive
// "/*NAME(R) … NAME(R)*/" with every ":" doubled inside so parameters there
// are no parameters. Switches every occurrence of each named block; a block
// already in the asked state stays as it is.
QString AlternaBlocosSQLTexto(const QString &sql, const QStringList &blocos, bool ativar);
void AlternaBlocosSQL(TQuery &query, const QStringList &blocos, bool ativar);
