/*
 * Keeps the table of banks whose logo the form shows, and draws logo images. LogoDoBanco searches
 * the table by bank code; LogotipoGerado takes just a text and does not consult the table. Drawn
 * images stay in memory as PNG bytes for the life of the process.
 */
#include "cobranca/core/cobLogotipos.h"
#include "cobranca/core/cobBoleto.h"

#include <QBuffer>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>

namespace cob {

const std::vector<TLogoBanco> &LogosBancos()
{
    using enum TNomeSobLogo;
    static const std::vector<TLogoBanco> logos{
        {u"033", u"Santander", Esvaziado, 15}, {u"246", u"ABC", Esvaziado, 15},
        {u"212", u"Original", Esvaziado, 15},  {u"399", {}, Coberto, 0},
        {u"356", u"Real", Coberto, 0},         {u"748", u"Sicredi", Esvaziado, 0},
        {u"341", u"Itau", Esvaziado, 0},       {u"653", u"Voiter", Esvaziado, 0},
        {u"756", u"Sicoob", Esvaziado, 0},     {u"707", u"Daycoval", Esvaziado, 0},
        {u"224", u"Fibra", Esvaziado, 0},      {u"643", u"Pine", Esvaziado, 0},
        {u"329", u"QI", Esvaziado, 0},         {u"604", u"Industrial", Esvaziado, 0},
        {u"457", u"UY3", Esvaziado, 0},        {u"094", u"Finaxis", Esvaziado, 0},
    };
    return logos;
}

const TLogoBanco *LogoDoBanco(QStringView codigo)
{
    for (const TLogoBanco &logo : LogosBancos())
        if (logo.codigo == codigo)
            return &logo;
    return nullptr;
}

QByteArray LogotipoGerado(const QString &texto)
{
    static QHash<QString, QByteArray> feitos;
    // The key is the text as passed, before toUpper, so spellings that differ in case are drawn
    // and kept apart.
    if (const auto it = feitos.constFind(texto); it != feitos.constEnd())
        return *it;

    // Drawn at twice the form's size, so it stays sharp on paper.
    constexpr int escala = 2;
    QImage imagem(LarguraLogotipo * escala, AlturaLogotipo * escala, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2 * escala));
        // The pen is 4 px wide and centred on the line, so an inset of 2 puts the frame's outer
        // edge on the image's edge.
        p.drawRect(QRectF(escala, escala, imagem.width() - 2 * escala, imagem.height() - 2 * escala));
        QFont fonte(QString::fromUtf16(FonteBoleto));
        fonte.setBold(true);
        fonte.setPixelSize(16 * escala);
        p.setFont(fonte);
        p.drawText(imagem.rect(), Qt::AlignCenter, texto.toUpper());
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    feitos.insert(texto, png);
    return png;
}

} // namespace cob
