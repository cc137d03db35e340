#pragma once
// The slip window's direct printing: the slips of the notes under key 9,
// each built with the slip run's rules but for the few steps where direct
// printing differs, printed one by one through the slip engine. Nothing is
// stored, e-mailed or merged; the nosso números stay allocated.
#include "boleto/core/U_BoletoDadosTitulo.h"

#include <QString>

class TGeracaoBoleto;

// The selection text of direct printing: only the notes' block (CRITERIO-01)
// on, ordered by note.
QString SqlImpressaoBoletoDireta(const QString &textoBase);

// Direct printing's beneficiary code: for every bank the code zero-filled
// to nine digits, its digit and the bank's company code as agreement.
TCodigoCedenteBoleto CodigoCedenteImpressaoDireta(const TCodigoCedenteEntrada &entrada);

// Direct printing's lines of the billing methods: "METODO_B" without the
// protest line, "METODO_E" with its three lines for every bank but 453 and
// correspondent 320 (bank 1 included); the other methods as the slip run.
TLinhasMetodo LinhasMetodoImpressaoDireta(const TLinhasMetodoEntrada &entrada);

// The print button's run over the run's queries and slip: the stand-alone
// note text when notaAvulsa, the database clock as base date, value option
// 0, the first row's checks whatever its supplier code, then every title in
// note order built and printed (TCobTitulo::Imprimir). A check's box ends
// it with EAbort; a database or printing failure ends it after the titles
// already printed.
void ImprimirBoletosLaser(TGeracaoBoleto &geracao, bool notaAvulsa);
