#pragma once
// Paper forms of the printers: a registry of named custom sizes per printer
// (the print system keeps no such list for a queue), the application
// printer's paper set to a registered form, and a form stored as a queue's
// default media in its CUPS options.
#include <QList>
#include <QString>

class QPrinter;

struct TFormularioPapel
{
    QString Nome;
    int Largura = 0;  // thousandths of a millimetre
    int Altura = 0;
};

namespace FormulariosImpressora {

// The forms registered for the printer, in the order they were added.
QList<TFormularioPapel> Formularios(const QString &impressora);
// The paper-size index last given to the printer's paper (forms counted + 1).
int IndicePapel(const QString &impressora);
// Forgets every registration (the module's shut-down, tests).
void Limpa();

// Registers a form of ax by ay centimetres for the printer's queue, replacing
// one of the same name, and makes it the printer's paper. Nothing without
// printers; a printer whose queue is unknown keeps its paper.
void DefineFormularioPersonalizado(QPrinter &impressora, const QString &nome, int ax, int ay);

// Stores the form as the queue's default media ("lpoptions -p <queue> -o
// media=<form>"; a registered form as its custom size). Raises
// "OpenPrinter() failed." for an unknown queue, "Falha no GetPrinter!" when
// the queue's options cannot be read and "Falha no WinSpool.SetPrinter()."
// when they cannot be written.
void GravaFormularioNaImpressora(QPrinter &impressora, const QString &nome);

// The queue the printer stands for: its name, else the default printer.
QString FilaDaImpressora(const QPrinter &impressora);

} // namespace FormulariosImpressora
