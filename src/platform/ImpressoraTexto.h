#pragma once
// The text printers (dot-matrix queues taking raw ESC/P): the queues named
// in the deployment setting IMPRESSORAS_TEXTO (names separated by ";"). A
// report sent to one of them is printed by the text target (each text
// element at the cell of its top-left corner, at 6 lines and 10 characters
// per inch); a text document sent to any other printer is drawn as its
// report pages through QPrinter.
#include <QString>

class TDocumentoTexto;
class TReport;

bool ImpressoraTexto(const QString &fila);
void ImprimeRelatorioTexto(TReport &relatorio, const QString &fila);
// On a text printer as ESC/P, elsewhere as report pages through the printer
// service (empty name: the default printer).
void ImprimeDocumentoTexto(const TDocumentoTexto &documento, const QString &impressora);
