#pragma once
#include "common/domain/CodigosDominio.h"

#include <QDate>

class QGroupBox;
class QLabel;

namespace tarvelune {
class CampoData;
}

namespace tarvelune::relatorios {

// A period of two masked dates in a frame: "Inicial" (lblDataInicial,
// txtDataInicial) and "Final" (lblDataFinal, txtDataFinal), side by side,
// wide enough for a whole date; each selects its text when it gets the focus.
struct CamposPeriodo {
    QGroupBox* moldura = nullptr;
    QLabel* lblDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    CampoData* txtDataInicial = nullptr;
    CampoData* txtDataFinal = nullptr;

    // Both dates given and the first not after the last (the common checks,
    // in that order); the failing field shows why.
    bool conferir(NivelExperiencia nivel) const;
    QDate inicial() const;
    QDate final() const;
};

CamposPeriodo novoPeriodo(const QString& nome, const QString& titulo, QWidget* pai);

} // namespace tarvelune::relatorios
