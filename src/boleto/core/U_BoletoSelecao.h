#pragma once
// The selection of the slip run ("/*PRG# 9070*/"): the open collection
// titles of the notes (key 9) or titles (key 10) the caller handed over,
// with everything the slip of each needs. Two texts: the default one and
// the stand-alone-note one; both carry the optional blocks CRITERIO-00
// (titles under key 10) and CRITERIO-01 (notes under key 9). Parameters
// OPCAO_VALOR (integer) and DATA_BASE (date).
#include <QString>

// The design texts, both blocks active.
QString SqlImpressaoBoletoLaser();
QString SqlImpressaoBoletoAvulsaLaser();

// The text the run opens: origin "A" keeps only CRITERIO-01 on and orders by
// note, then title; any other origin keeps only CRITERIO-00 on and orders by
// title.
QString SqlSelecaoBoleto(const QString &textoBase, const QString &origem);
