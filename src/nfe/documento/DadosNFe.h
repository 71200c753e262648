#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "nfe/documento/DocumentoNFe.h"

#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::nfe {

// The unit's NF-e settings (NFeUnidade).
struct ConfiguracaoNFe {
    qint64 unidade = 0;
    int crt = kCrtNormal;
    int serie = 1;
    Ambiente ambiente = Ambiente::Homologacao;
    QString caminhoCertificado;
    bool gerarIBSCBS = false;
};
// None when the unit has no NF-e settings.
Lido<std::optional<ConfiguracaoNFe>> lerConfiguracaoNFe(Database& banco, qint64 unidade);

// The NF-e of a saved sale of the unit, everything but its number, key and
// moment: the issuer (the unit's party, address and settings), the recipient,
// the goods lines with their fiscal codes and taxes, the freight spread over
// the lines, the volumes, the installments, the payment and the texts. What
// the registers lack is refused here, before a number is taken, with the
// item or the party and what to fill in ("Item 2 (Cadeira): o item não tem
// NCM: preencha-o no cadastro do item").
Lido<DocumentoNFe> montarDocumentoNFe(Database& banco, const ConfiguracaoNFe& configuracao, qint64 transacao);

// The texts the regime requires in infCpl.
QString textoDoRegime(int crt);

} // namespace tarvelune::nfe
