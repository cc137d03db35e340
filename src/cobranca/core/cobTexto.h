#pragma once
// Text helpers shared by the engine and every bank class.
#include <QString>
#include <QStringView>

// The text cleaned (upper case, trimmed, accents folded, unknown signs
// blanked) and fitted to exactly `largura` characters: padded after it when
// `completarDireita`, else before it, keeping then its rightmost characters.
QString AjustarTexto(QStringView texto, int largura, bool completarDireita, QChar preenchimento);
// The same appended to `destino`, with no text of its own for plain ASCII.
void CobAjustarEm(QString &destino, QStringView texto, int largura, bool completarDireita, QChar preenchimento);

// The text laid into an edit mask ("!000\.000\.000\-00;0; " and the like).
QString AplicarMascara(QStringView mascara, QStringView texto);

// The text from its first "-" or digit 1 to 9 on ("000120" gives "120").
QString RemoverZerosEsquerda(QStringView texto);

// Shorthands of the bank rules: the fixed-width forms every layout uses.
namespace cob {
inline QString Zeros(const QString &x, int n) { return AjustarTexto(x, n, false, u'0'); }
inline QString Esquerda(const QString &x, int n) { return AjustarTexto(x, n, true, u' '); }
inline QString Direita(const QString &x, int n) { return AjustarTexto(x, n, false, u' '); }
inline QString ZerosDireita(const QString &x, int n) { return AjustarTexto(x, n, true, u'0'); }
inline QString Zeros(qint64 x, int n) { return Zeros(QString::number(x), n); }
inline QString Brancos(int n) { return QString(n, u' '); }
} // namespace cob
