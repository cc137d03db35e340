#pragma once
// The banks' logos on the slip forms. No bank's mark ships with the module:
// each logo is a neutral image made at run time (the bank's name in a box),
// once per process.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

namespace cob {

// What the bank-name text does when the logo shows.
enum class TNomeSobLogo { Esvaziado, Coberto };

struct TLogoBanco
{
    QStringView codigo;
    // The base of the image names ("img" + base + section suffix); empty:
    // the form's default logo.
    QStringView imagem;
    TNomeSobLogo nome;
    double pontosNome; // the emptied name's size; 0: left as it is
};

// The logo table of the general form, in its order.
const std::vector<TLogoBanco> &LogosBancos();
// The bank's row; nullptr for a bank without a logo.
const TLogoBanco *LogoDoBanco(QStringView codigo);

// PNG bytes of the neutral logo with `texto`, made on first use.
QByteArray LogotipoGerado(const QString &texto);
// Width and height of the logos, in the form's pixels.
inline constexpr int LarguraLogotipo = 150;
inline constexpr int AlturaLogotipo = 30;

} // namespace cob
