#pragma once
// What the CT-e documents window can print for the CT-e under key 16 of
// KALDO.CLAUSULA_IN: one row per paper and CT-e ("CO" service contract,
// "DE" carrier declaration, "CA" freight letter, "AB" trip fuelling),
// ordered by ID_CTE then TIPO.
#include <QString>

QString DocumentosCTeSelecionados();
