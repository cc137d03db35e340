/*
 * Keeps the paper forms in one process-wide map keyed by queue name and applies them in two ways.
 * Defining a form adds it to the queue's entry and lays it on a QPrinter; storing one turns its
 * name into a CUPS media value and writes that with lpoptions. A custom form has to be defined
 * first, because its size is looked up in the map when it is stored.
 */
#include "platform/FormulariosImpressora.h"

#include "platform/core/Exceptions.h"
#include "platform/core/PrinterService.h"
#include "platform/core/SpoolerCups.h"

#include <QCoreApplication>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace {

struct Registro
{
    QList<TFormularioPapel> formularios;
    int indicePapel = 0;
};

QMap<QString, Registro> &registros()
{
    static QMap<QString, Registro> r;
    return r;
}

// The stored size is turned into millimetres: 210000 by 280000 gives "Custom.210x280mm". A name
// not registered for this queue is passed on unchanged.
QString midia(const QString &fila, const QString &nome)
{
    for (const TFormularioPapel &f : registros().value(fila).formularios) {
        if (f.Nome == nome)
            return QStringLiteral("Custom.%1x%2mm").arg(f.Largura / 1000.0).arg(f.Altura / 1000.0);
    }
    return nome;
}

} // namespace

namespace FormulariosImpressora {

QList<TFormularioPapel> Formularios(const QString &impressora)
{
    return registros().value(impressora).formularios;
}

int IndicePapel(const QString &impressora)
{
    return registros().value(impressora).indicePapel;
}

void Limpa()
{
    registros().clear();
}

QString FilaDaImpressora(const QPrinter &impressora)
{
    const QString nome = impressora.printerName();
    return nome.isEmpty() ? PrinterService::Instance().DefaultPrinter() : nome;
}

void DefineFormularioPersonalizado(QPrinter &impressora, const QString &nome, int ax, int ay)
{
    PrinterService &servico = PrinterService::Instance();
    const QStringList filas = servico.PrinterNames();
    if (filas.isEmpty())
        return;
    const QString fila = FilaDaImpressora(impressora);
    // Tested before registros()[fila], which would create an entry for an unknown queue.
    if (!filas.contains(fila))
        return;
    Registro &r = registros()[fila];
    int total = int(r.formularios.size());
    for (int i = 0; i < r.formularios.size(); ++i) {
        if (r.formularios.at(i).Nome == nome) {
            r.formularios.removeAt(i);
            --total;
            break;
        }
    }
    // One centimetre is 10000 thousandths of a millimetre: ax = 21 gives 210000, or 210 mm on the
    // page below.
    const TFormularioPapel formulario{nome, ax * 10000, ay * 10000};
    r.formularios.append(formulario);
    // total leaves out a replaced form, so this is the 1-based place of the form just appended:
    // redefining one of three gives 2 + 1 = 3.
    r.indicePapel = total + 1;
    const QPageSize papel(QSizeF(formulario.Largura / 1000.0, formulario.Altura / 1000.0), QPageSize::Millimeter, nome,
                          QPageSize::ExactMatch);
    impressora.setPageLayout(QPageLayout(papel, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void GravaFormularioNaImpressora(QPrinter &impressora, const QString &nome)
{
    const QString fila = FilaDaImpressora(impressora);
    if (fila.isEmpty() || !PrinterService::Instance().PrinterNames().contains(fila))
        throw Exception(QStringLiteral("OpenPrinter() failed."));
    // Only the success of this read counts, its output is not used; a failure stops before
    // anything is written.
    const TComandoSpooler leitura = ExecutaComandoSpooler(QStringLiteral("lpoptions"), {QStringLiteral("-p"), fila});
    if (!leitura.iniciou || leitura.codigo != 0)
        throw Exception(QCoreApplication::translate("FormulariosImpressora", "Falha no GetPrinter!"));
    const TComandoSpooler escrita = ExecutaComandoSpooler(
        QStringLiteral("lpoptions"), {QStringLiteral("-p"), fila, QStringLiteral("-o"), QStringLiteral("media=") + midia(fila, nome)});
    if (!escrita.iniciou || escrita.codigo != 0)
        throw Exception(QCoreApplication::translate("FormulariosImpressora", "Falha no WinSpool.SetPrinter()."));
}

} // namespace FormulariosImpressora
