#pragma once
// The 44-digit collection bar code, its typed line and its Interleaved 2 of 5 symbol.
#include <QImage>
#include <QString>

class TCobCodBar
{
public:
    TCobCodBar() = default;
    explicit TCobCodBar(QString codigo) : Codigo(std::move(codigo)) {}

    QString Codigo;

    // "AAAAA.AAAAA BBBBB.BBBBBB CCCCC.CCCCCC D EEEEEEEEEEEEEE", 54 characters.
    QString LinhaDigitavel() const;
    // 1-bit image 50 px high, narrow elements 1 px and wide ones 3 px.
    QImage Imagem() const;
    // Bars and spaces as "0" (narrow) and "1" (wide), start and stop included;
    // "Erro" when Codigo holds anything but digits.
    QString GerarPadraoBarras() const;

    static constexpr int AlturaImagem = 50;
};
