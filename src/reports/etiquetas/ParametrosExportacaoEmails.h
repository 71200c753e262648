#pragma once
#include "reports/etiquetas/MalaDireta.h"

#include <QMetaType>

namespace tarvelune::relatorios {

// What frmRelMa hands to frmExEma: the selection whose e-mails are exported.
struct ParametrosExportacaoEmails {
    FiltroMala filtro;
};

} // namespace tarvelune::relatorios

Q_DECLARE_METATYPE(tarvelune::relatorios::ParametrosExportacaoEmails)
