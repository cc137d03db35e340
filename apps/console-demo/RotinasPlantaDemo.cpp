/*
 * Draws the body of two plant forms into a print engine that is already open, and registers one
 * print routine for each under a fixed name. Both routines recover the window from the address
 * they are handed, share one helper for the product lines, and then call the window's own closing
 * block. The helper must run first, because it sets the window fields that block reads.
 */
#include "RotinasPlantaDemo.h"

#include "framework/core/RotinasModulo.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include <QLocale>

namespace {

using Janela = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// The body of the form: the title, one line per product from line 10, and
// the totals and the first row's consignee and destination the closing
// block reads (several of them make it print "DIVERSOS"); the product query
// is left on its first row, whose note, places and parties the block prints.
void escreveProdutos(Janela &j, const QString &titulo)
{
    // Fixes the number format whatever the machine's locale: a weight of 1234.5 prints as
    // "1.234,500".
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    j.RDprint1.ImpF(3, 25, titulo, TFonteTexto::normal);
    j.RDprint1.ImpF(8, 25, QStringLiteral("PRODUTO"), TFonteTexto::comp17);
    j.RDprint1.ImpF(8, 80, QStringLiteral("MARCA"), TFonteTexto::comp17);
    j.RDprint1.ImpF(8, 95, QStringLiteral("VOLUMES"), TFonteTexto::comp17);
    j.RDprint1.ImpF(8, 110, QStringLiteral("PESO (KG)"), TFonteTexto::comp17);
    TQuery &q = j.Q_Relatorio;
    q.First();
    j.Consignatario_Ini = q.FieldByName(QStringLiteral("CONSIGNATARIO")).AsString();
    j.Destino_Ini = q.FieldByName(QStringLiteral("DESTINO")).AsString();
    // The totals live in the window and are only added to below, so a second print would start
    // from the first one's sums without this reset.
    j.Total_Peso = 0;
    j.Total_Quantidade = 0;
    int linha = 10;
    for (q.First(); !q.Eof() && linha < 22; q.Next(), ++linha) {
        const auto campo = [&q](const char *nome) { return q.FieldByName(QString::fromLatin1(nome)); };
        j.VerificaDiversos();
        // Starting at column 25, 54 characters stay short of the brand at column 80 (25 + 54 =
        // 79).
        j.RDprint1.ImpF(linha, 25, campo("DESCRICAO").AsString().left(54), TFonteTexto::comp17);
        j.RDprint1.ImpF(linha, 80, campo("MARCA").AsString(), TFonteTexto::comp17);
        j.RDprint1.ImpF(linha, 95,
                        brasil.toString(campo("QUANTIDADE").AsFloat(), 'f', 0) + QLatin1Char(' ')
                            + campo("NATUREZA_VOLUME").AsString(),
                        TFonteTexto::comp17);
        j.RDprint1.ImpF(linha, 110, brasil.toString(campo("PESO").AsFloat(), 'f', 3), TFonteTexto::comp17);
        j.Total_Peso += campo("PESO").AsFloat();
        j.Total_Quantidade += campo("QUANTIDADE").AsFloat();
    }
    q.First();
}

// The address is that of a window pointer, not of the window, hence the two dereferences. The cast
// checks nothing, so the caller must pass exactly that type.
Janela &janela(void *endereco)
{
    return **static_cast<Janela **>(endereco);
}

} // namespace

QString RotinaGuiaTransitoDemo()
{
    return QStringLiteral("ex_impressao_guia_transito_demo");
}

QString RotinaCertificadoSanitarioDemo()
{
    return QStringLiteral("ex_impressao_certificado_sanitario_demo");
}

// Both programs call this before the host runs, so the names are registered before a window opens.
void InstalaRotinasPlantaDemo()
{
    RotinasModulo::Registra(RotinaGuiaTransitoDemo(), [](void *endereco) {
        Janela &j = janela(endereco);
        escreveProdutos(j, QStringLiteral("GUIA DE TRÂNSITO"));
        j.ImprimeTotaisGuiaTransitoMervix();
    });
    RotinasModulo::Registra(RotinaCertificadoSanitarioDemo(), [](void *endereco) {
        Janela &j = janela(endereco);
        escreveProdutos(j, QStringLiteral("CERTIFICADO SANITÁRIO"));
        j.ImprimeTotaisCertificadoSanitario();
    });
}
