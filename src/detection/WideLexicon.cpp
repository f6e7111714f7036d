// SPDX-License-Identifier: MIT
#include "detection/WideLexicon.h"

#include <algorithm>
#include <array>
#include <memory>

namespace mirelo::detail::wide {
namespace {

// The words, by language and kind. Adding a word is adding it here, in its own spelling; the
// search below is built from these lists when the wider recognizer is first used. Where one word
// stands in two lists, the first one listed counts.
constexpr WordList kWordLists[] = {
    {"en", Kind::Strong,
     "verification|verif*|otp|otps|one time|onetime"
     "|one time password|one time pin|2fa|mfa|two factor|2 factor"
     "|two step|2 step|2sv|authenticat*|auth code|auth|sign in"
     "|signin|sign on|log in|login|logon|security code|single use"
     "|signing in|signed in|logging in|log-in"},
    {"en", Kind::Warning,
     "do not share|don't share|dont share|never share|not share this"
     "|never ask|do not disclose|don't give|do not give"
     "|do not forward"},
    {"en", Kind::Confirm,
     "confirm*|password|passcode|pin|pin code|passkey|access code"
     "|token|tan|reset code|recovery code|backup code|activation"
     "|activate|secret code|unlock code|authorization code"
     "|authorisation code|authorize|authorise|approve*|approval"
     "|enter the code|enter this code|enter code|enter the otp"
     "|enter the pin"},
    {"en", Kind::Weak, "*code*"},
    {"en", Kind::Context,
     "order*|tracking|track|shipment*|shipped|shipping|parcel*"
     "|package*|deliver*|courier|dispatch*|invoice*|receipt*"
     "|account number|zip code|postcode|appointment*"},
    {"en", Kind::Topic,
     "payment*|paid|amount|balance|refund*|total|statement|bill"
     "|billing|phone|address|subscription|renewal|purchase*|credited"
     "|debited|withdraw*|deposit*"},
    {"en", Kind::Purpose,
     "promo*|coupon*|discount*|voucher*|gift card*|giftcard|gift"
     "|referral|invite code|door|doors|gate|entry code|entrance"
     "|building|intercom|keypad|wi fi|wifi|wlan|ssid"
     "|network password|parking|locker*|pickup|pick up"
     "|collection code|meeting*|webinar|conference|zoom|room"
     "|booking*|reservation*|flight|ticket*|seat|boarding|pnr|alarm"
     "|lockbox|garage|guest|% off|off everything|off all|off your"
     "|offer*|sale"},
    {"en", Kind::Label,
     "ref|reference|id|ending|ends in|ending in|ending with|card"
     "|account|acct|a/c|customer|member|membership|policy|case|tel"
     "|call|fax|mobile|whatsapp|contact|stop|reply|unsubscribe|ext"
     "|extension|confirmation number|serial|model|version|year|since"
     "|flight no|sms to|text|xx|ref no|kde connect|gsconnect"},
    {"en", Kind::Filler,
     "number|num|no|nr|is|are|was|to|at|of|for|the|your|a|an|on|in"
     "|with"},
    {"en", Kind::Currency,
     "usd|eur|gbp|inr|rs|rs.|rupees|dollars|euros|pounds|aud|cad|chf"
     "|jpy|cny|rmb|sgd|hkd|nzd|zar|aed|sar|uah|rub|pln|czk|sek|nok"
     "|dkk|idr|vnd|brl|mxn|ars|clp|cop|krw|ils|egp|irr|kwd|qar|bhd"
     "|omr|myr|php|thb|try|us$|kwh|va|kg|km|mb|gb|tb|ml|mg|mah|kcal"
     "|ft|lbs|cm|mm"},
    {"en", Kind::Handover,
     "delivery agent|delivery partner|delivery executive"
     "|delivery boy|the driver|your driver|to the rider|your rider"
     "|at the door|at your door|doorstep|to the courier"},
    {"en", Kind::Expiry,
     "valid for|valid only for|expires in|expire in|expires after"
     "|is valid for|valid for the next"},
    {"de", Kind::Strong,
     "bestätigungscode|verifizier*|verifikation*|authentifizier*"
     "|authentisier*|anmeldecode|anmeldung|anmelden|einloggen"
     "|einmalpasswort|einmalcode|einmal code|einmalig*"
     "|sicherheitscode|zwei faktor*|2 faktor*|prüfcode|freigabecode"
     "|mtan|smstan|sms tan|pushtan|chiptan|mobiletan"},
    {"de", Kind::Warning, "nicht weiter|niemals weiter|niemandem"},
    {"de", Kind::Confirm,
     "bestätig*|kennwort|geheimzahl|freischalt*|aktivierung*"
     "|freigabe*|zugangscode|passwort*|zurücksetz*"},
    {"de", Kind::Context,
     "bestellung*|bestell*|auftrag*|sendung*|paket*|lieferung*"
     "|zustellung*|versand*|rechnung*|quittung|beleg|termin*"
     "|sendungsnummer"},
    {"de", Kind::Topic,
     "zahlung*|überweisung*|betrag|kontostand|saldo|guthaben"
     "|abbuchung|lastschrift|adresse|telefon*|gutschrift"},
    {"de", Kind::Purpose,
     "gutschein*|rabatt*|aktionscode|tor|eingang*|gebäude|klingel"
     "|wlan*|parkplatz|parkhaus|parken|schließfach*|packstation"
     "|abhol*|meeting*|besprechung*|konferenz*|buchung*"
     "|reservierung*|flug*|sitzplatz|zimmer|raum|tür|türen|türcode"
     "|haustür*"},
    {"de", Kind::Label,
     "kundennummer|kunden nr|vertragsnummer|referenz"
     "|verwendungszweck|karte|endend auf|endet auf|endziffern|konto"
     "|iban|handy|mobil|rufnummer|anruf*|rufen sie"},
    {"de", Kind::Filler, "nummer|ist|lautet|die|der|ihre|ihr|ihres|mit|auf|für|lautet:"},
    {"de", Kind::Currency, "euro|franken"},
    {"de", Kind::Expiry, "gültig für|gültig für die nächsten|läuft ab in|verfällt in"},
    {"fr", Kind::Strong,
     "vérification|vérifi*|authentification|authentifi*|connexion"
     "|connecter|identification|code de sécurité|usage unique"
     "|double authentification|code de vérification"
     "|code de confirmation"},
    {"fr", Kind::Warning,
     "ne le communiquez|ne communiquez|ne partagez|ne le partagez"
     "|ne la communiquez|personne"},
    {"fr", Kind::Confirm,
     "confirm*|valid*|mot de passe|mdp|code secret|activation"
     "|activer|code pin"},
    {"fr", Kind::Context,
     "commande*|colis|livraison*|livr*|expédition*|expédi*|suivi"
     "|facture*|reçu|rendez vous|rdv"},
    {"fr", Kind::Topic,
     "paiement*|montant|solde|remboursement*|achat*|adresse"
     "|téléphone|virement*|prélèvement*"},
    {"fr", Kind::Purpose,
     "promo*|réduction*|remise|parrainage|porte|portail|digicode"
     "|interphone|immeuble|wifi|stationnement|casier|consigne"
     "|réunion*|visio*|réservation*|vol|billet*|embarquement|siège"
     "|chambre|salle|point relais"},
    {"fr", Kind::Label,
     "n°|numéro|réf|référence|carte|se terminant par|finissant par"
     "|terminant par|compte|client|dossier|tél|portable|appel*"
     "|appelez|contrat"},
    {"fr", Kind::Filler, "est|le|la|votre|vos|de|du|des|pour|sur|:|au|à|aux"},
    {"fr", Kind::Currency, "euros|fcfa|cfa"},
    {"fr", Kind::Expiry, "valable|expire dans|valide pendant|valide"},
    {"es", Kind::Strong,
     "verificación|verifica*|autenticación|autentica*"
     "|inicio de sesión|iniciar sesión|código de seguridad"
     "|clave de seguridad|un solo uso|clave dinámica|dos factores"
     "|doble factor"},
    {"es", Kind::Warning,
     "no compartas|no lo compartas|no la compartas|nunca compartas"
     "|nadie|no la reveles|no lo reveles"},
    {"es", Kind::Confirm,
     "confirma*|clave|contraseña|nip|validación|valida*|activación"
     "|activa*|acceso|autoriza*|código de acceso|clave de acceso"},
    {"es", Kind::Weak, "código*"},
    {"es", Kind::Context,
     "pedido*|orden|envío*|paquete*|entrega*|seguimiento|rastreo"
     "|factura*|recibo|cita*"},
    {"es", Kind::Topic,
     "pago*|importe|monto|saldo|reembolso|compra*|dirección|teléfono"
     "|transferencia*|cargo|retiro"},
    {"es", Kind::Purpose,
     "cupón|descuento*|vale|regalo|referido*|puerta|portón|edificio"
     "|estacionamiento|aparcamiento|parqueo|casillero|taquilla"
     "|reunión*|videollamada|conferencia|reserva*|vuelo*|boleto*"
     "|billete*|embarque|asiento|habitación|sala"},
    {"es", Kind::Label,
     "nº|núm|número|referencia|tarjeta|terminada en|termina en"
     "|cuenta|cliente|contrato|expediente|teléfono|celular|móvil"
     "|llama*|folio"},
    {"es", Kind::Filler, "es|el|la|su|tu|de|del|para|con"},
    {"es", Kind::Currency, "pesos|soles|dólares|bs|mxn|pen"},
    {"es", Kind::Handover, "repartidor|al conductor|tu conductor|chofer"},
    {"es", Kind::Expiry,
     "válido por|válida por|vence en|caduca en|expira en"
     "|válido durante"},
    {"it", Kind::Strong,
     "verifica|verifiche|verificare|autenticazione|autenticare"
     "|accesso|codice di sicurezza|codice monouso|monouso"
     "|usa e getta|doppia autenticazione|due fattori"},
    {"it", Kind::Warning, "non condividere|non comunicare|non divulgare|nessuno"},
    {"it", Kind::Confirm, "conferma*|codice pin|attivazione|attiva*|autorizza*"},
    {"it", Kind::Weak, "codice*|codici"},
    {"it", Kind::Context,
     "ordine*|spedizione*|spedit*|pacco|pacchi|consegna*"
     "|tracciamento|fattura*|ricevuta|appuntamento*"},
    {"it", Kind::Topic,
     "pagamento*|importo|rimborso|acquisto*|indirizzo|telefono"
     "|bonifico*|addebito"},
    {"it", Kind::Purpose,
     "sconto*|buono*|portone|cancello|citofono|edificio|parcheggio"
     "|armadietto|ritiro|riunione*|videochiamata|conferenza"
     "|prenotazione*|volo|biglietto*|imbarco|stanza"},
    {"it", Kind::Label,
     "n.|numero|rif|riferimento|carta|che termina con|terminante in"
     "|conto|pratica|cellulare|chiama*"},
    {"it", Kind::Filler, "è|e|il|tuo|tua|suo|sua|di|del|per"},
    {"it", Kind::Expiry, "valido per|valida per|scade tra|scade in"},
    {"pt", Kind::Strong,
     "verificação|autenticação|código de segurança|uso único"
     "|senha de uso único|dois fatores|2 fatores|entrar"
     "|iniciar sessão"},
    {"pt", Kind::Warning,
     "não compartilhe|não partilhe|nunca compartilhe|não informe"
     "|não divulgue|ninguém"},
    {"pt", Kind::Confirm,
     "senha|palavra passe|palavra chave|validação|ativação|ativa*"
     "|código de acesso"},
    {"pt", Kind::Context,
     "encomenda*|remessa|rastreio|rastreamento|fatura*|boleto"
     "|consulta|agendamento"},
    {"pt", Kind::Topic,
     "pagamento*|valor|reembolso|endereço|telefone|transferência*"
     "|pix|débito"},
    {"pt", Kind::Purpose,
     "cupom|cupão|desconto*|presente|indicação|porta|portão|portaria"
     "|interfone|prédio|edifício|armário|cacifo|retirada"
     "|levantamento|reunião*|videochamada|conferência|voo|bilhete*"
     "|passagem|assento|quarto"},
    {"pt", Kind::Label,
     "referência|cartão|final|terminado em|conta|cpf|protocolo"
     "|celular|telemóvel|ligue"},
    {"pt", Kind::Filler, "é|o|a|seu|sua|do|da"},
    {"pt", Kind::Currency, "reais|real|brl|r$|kz"},
    {"pt", Kind::Handover, "motorista|entregador|ao entregador"},
    {"pt", Kind::Expiry, "válido por|válida por|expira em|expira daqui"},
    {"nl", Kind::Strong,
     "verificatie*|authenticatie|inlogcode|inloggen|aanmeld*"
     "|beveiligingscode|eenmalig*|tweestaps*|twee factor*"},
    {"nl", Kind::Warning, "deel deze|nooit"},
    {"nl", Kind::Confirm,
     "bevestig*|wachtwoord|pincode|activatie*|activeer*|machtig*"
     "|toegangscode"},
    {"nl", Kind::Context,
     "bestelling*|bestel*|zending*|pakket*|bezorg*|levering*"
     "|verzend*|factuur|afspraak"},
    {"nl", Kind::Topic,
     "betaling*|bedrag|terugbetaling|aankoop|adres|telefoon*"
     "|overboeking|overschrijving"},
    {"nl", Kind::Purpose,
     "korting*|kortingscode|actiecode|cadeau*|waardebon|poort|ingang"
     "|gebouw|parkeer*|kluis*|ophaal*|afhaal*|vergadering*|boeking*"
     "|reservering*|vlucht*|stoel|kamer|deur*"},
    {"nl", Kind::Label,
     "nummer|referentie|kenmerk|kaart|eindigend op|eindigt op"
     "|rekening|klant*|mobiel|bel"},
    {"nl", Kind::Filler, "het|je|uw|jouw|van|voor"},
    {"nl", Kind::Expiry, "geldig|verloopt"},
    {"pl", Kind::Strong,
     "weryfik*|uwierzyteln*|autoryzac*|autoryzuj*|logowani*|zalogow*"
     "|jednorazow*|kod sms|kodem sms|kod bezpieczeństwa|dwuetapow*"},
    {"pl", Kind::Warning, "nie podawaj|nie udostępniaj|nikomu|nie przekazuj"},
    {"pl", Kind::Confirm, "potwierdz*|hasł*|aktywac*|aktywuj*"},
    {"pl", Kind::Weak, "kod*"},
    {"pl", Kind::Context,
     "zamówieni*|zamów*|przesyłk*|paczk*|dostaw*|kurier*|śledzeni*"
     "|faktur*|paragon*|wizyt*|transakcj*"},
    {"pl", Kind::Topic,
     "płatnoś*|zapłat*|kwot*|zwrot*|zakup*|adres*|telefon*|przelew*"
     "|wpłat*|wypłat*|obciąż*|uznani*"},
    {"pl", Kind::Purpose,
     "rabat*|zniżk*|promocj*|kupon*|bon|bonu|drzwi|brama|bramy"
     "|domofon*|wejści*|budyn*|paczkomat*|skrytk*|odbior*|odbiór"
     "|spotkani*|konferencj*|rezerwacj*|lot|lotu|bilet*|pokój|sala"},
    {"pl", Kind::Label,
     "numer|karta|kartą|karty|zakończon*|rachun*|konto|klient*"
     "|zadzwoń|dzwoń|nip|pesel|umow*"},
    {"pl", Kind::Filler, "jest|twój|twoja|twoje|pana|pani|do|na|dla|o|z"},
    {"pl", Kind::Currency, "zł|pln|złotych|gr"},
    {"pl", Kind::Expiry, "ważny przez|ważny|ważna|traci ważność"},
    {"cs", Kind::Strong,
     "ověřovac*|ověření|ověřit|autentiz*|autorizač*|přihlaš*"
     "|přihlášení|přihlásit|jednorázov*|bezpečnostní kód|dvoufázov*"
     "|sms kód"},
    {"cs", Kind::Warning, "nikomu nesdělujte|nesdělujte"},
    {"cs", Kind::Confirm, "potvrz*|potvrd*|heslo|hesla|heslem|aktivac*|aktivační"},
    {"cs", Kind::Weak, "kód*"},
    {"cs", Kind::Context,
     "objednávk*|zásilk*|balík*|doruč*|dopravce|sledování|faktur*"
     "|účtenk*|termín|transakc*"},
    {"cs", Kind::Topic, "platb*|zaplat*|částk*|zůstatek|vrácení|nákup*|adres*|převod*"},
    {"cs", Kind::Purpose,
     "slev*|kupón|voucher|poukaz*|dveře|vchod*|budov*|zvonek"
     "|parkován*|parkovišt*|schránk*|výdejn*|vyzvednut*|schůzk*"
     "|porad*|konferenc*|rezervac*|let|letenk*|jízdenk*|vstupenk*"
     "|pokoj|výdej*|box*|brán*"},
    {"cs", Kind::Label,
     "č.|karta|kartou|karty|končící|účet|účtu|zákazník*|volejte"
     "|smlouv*|vs|variabilní symbol"},
    {"cs", Kind::Filler, "je|váš|vaše|vás|pro|k|čís*|číslo"},
    {"cs", Kind::Currency, "kč|korun*"},
    {"cs", Kind::Expiry, "platný|platná|platnost"},
    {"sv", Kind::Strong,
     "verifiering*|verifier*|engångskod|engångs*|inloggning*"
     "|logga in|säkerhetskod|tvåfaktor*|tvåstegs*|autentisering*"},
    {"sv", Kind::Warning, "dela aldrig|dela inte|aldrig"},
    {"sv", Kind::Confirm, "bekräfta*|bekräftelse*|lösenord*|pinkod|aktiver*|godkänn*"},
    {"sv", Kind::Weak, "*kod|koden|koder"},
    {"sv", Kind::Context,
     "beställning*|försändelse*|paket*|leverans*|spåra*|spårning*"
     "|faktura*|kvitto|besök|transaktion*"},
    {"sv", Kind::Topic,
     "betalning*|belopp|saldo|återbetalning|köp*|adress|telefon*"
     "|överföring*"},
    {"sv", Kind::Purpose,
     "rabatt*|rabattkod|kampanj*|kupong*|presentkort*|dörr*|port"
     "|portkod|entré|trapphus|parkering*|skåp|paketskåp|utlämning*"
     "|möte*|mötes*|konferens*|bokning*|flyg*|biljett*|rum|hämta"
     "|hämtning*|hämtkod*"},
    {"sv", Kind::Label, "referens|kort|kortet|slutar på|kund*|ärende*|ring|ocr"},
    {"sv", Kind::Filler, "är|din|ditt|dina|till|på"},
    {"sv", Kind::Currency, "kr|kronor"},
    {"sv", Kind::Expiry, "giltig|giltigt|gäller i"},
    {"fi", Kind::Strong,
     "*vahvistuskoodi*|vahvist*|tunnistautu*|tunnistus*|kirjautu*"
     "|kirjaudu*|kertakäyttö*|*turvakoodi*|kaksivaihei*|varmennus*"
     "|varmenne*"},
    {"fi", Kind::Warning, "älä kerro|älä luovuta|älä jaa"},
    {"fi", Kind::Confirm, "*salasana*|*tunnusluku*|pin koodi|aktivointi*|hyväksy*"},
    {"fi", Kind::Weak, "*koodi*"},
    {"fi", Kind::Context,
     "tilau*|toimitu*|paketti*|lähetys*|seuranta*|lasku*|kuitti"
     "|ajanvaraus*"},
    {"fi", Kind::Topic,
     "maksu*|summa|palautu*|osto*|osoite*|puhelin*|tilisiirto*"
     "|siirto*"},
    {"fi", Kind::Purpose,
     "alennus*|*alekoodi*|kampanja*|kuponki*|lahjakortti*|ovi|oven"
     "|*ovikoodi*|portti|rappu*|pysäköin*|pakettiautomaat*"
     "|*noutokoodi*|nouto*|kokous*|palaveri*|konferenssi*|varaus*"
     "|lento*|lippu*|istuin*|huone*"},
    {"fi", Kind::Label,
     "nro|numero|viite*|kortti*|päättyvä*|tili*|asiakas*|puh|soita"
     "|faksi"},
    {"fi", Kind::Filler, "on|sinun|teidän|sinulle|varten"},
    {"fi", Kind::Currency, "euroa"},
    {"fi", Kind::Expiry, "voimassa"},
    {"id", Kind::Strong,
     "verifikasi|kode rahasia|kode keamanan|autentikasi|sekali pakai"
     "|2 langkah|dua langkah"},
    {"id", Kind::Warning,
     "jangan berikan|jangan bagikan|rahasiakan|jangan beritahu"
     "|jangan memberikan"},
    {"id", Kind::Confirm, "konfirmasi|kata sandi|sandi|aktivasi|otorisasi|masuk"},
    {"id", Kind::Weak, "kode*"},
    {"id", Kind::Context,
     "pesanan*|pengiriman*|resi|lacak|tagihan*|struk|transaksi*"
     "|janji temu"},
    {"id", Kind::Topic,
     "pembayaran*|bayar|jumlah|nominal|pengembalian|pembelian|beli"
     "|alamat|telepon|transfer"},
    {"id", Kind::Purpose,
     "diskon*|kupon*|potongan|hadiah|pintu|gerbang|gedung|parkir*"
     "|loker|pengambilan|ambil|rapat|pertemuan|konferensi|pemesanan"
     "|reservasi|penerbangan|tiket*|kursi|kamar|ruang*|listrik"
     "|prabayar|token listrik|kwh|pulsa"},
    {"id", Kind::Label,
     "nomor|no.|referensi|kartu|berakhiran|akhiran|rekening|rek"
     "|pelanggan|telp|hp|hubungi|npwp|nik"},
    {"id", Kind::Filler, "adalah|anda|kamu|untuk|ke|di|yaitu|ialah"},
    {"id", Kind::Currency, "rp|rupiah"},
    {"id", Kind::Handover, "kurir|pengemudi|driver"},
    {"id", Kind::Expiry, "berlaku|kedaluwarsa"},
    {"ru", Kind::Strong,
     "код подтверждения|проверочн*|верификац*|аутентификац*"
     "|авторизац*|вход|входа|входе|для входа|войти|одноразов*"
     "|двухфактор*|код безопасности|sms код|смс код|код из смс"
     "|код из sms"},
    {"ru", Kind::Warning,
     "никому не сообщайте|не сообщайте|никому не говорите"
     "|не передавайте|никому"},
    {"ru", Kind::Confirm, "пароль*|подтвержд*|подтверд*|пин|пин код|активац*|код доступа"},
    {"ru", Kind::Weak, "код|кода|коду|кодом|коде|коды"},
    {"ru", Kind::Context,
     "заказ*|посылк*|отправлен*|доставк*|курьер*|трек*|отслежива*"
     "|чек|запис*"},
    {"ru", Kind::Topic,
     "оплат*|платеж*|платёж*|сумм*|баланс|остаток|возврат*|покупк*"
     "|адрес*|телефон*|перевод*|списан*|зачислен*|пополнен*"},
    {"ru", Kind::Purpose,
     "промокод*|промо*|скидк*|купон*|сертификат*|подар*|двер*"
     "|домофон*|подъезд*|ворот*|калитк*|вайфай|парковк*|постамат*"
     "|ячейк*|пункт выдачи|получени*|встреч*|конференц*|бронирован*"
     "|брони*|рейс*|билет*|посадк*|кабинет*"},
    {"ru", Kind::Label,
     "№|карт*|оканчивающ*|заканчивающ*|счет|счёт|счета|лицевой"
     "|договор*|клиент*|тел|звоните|позвоните|факс|инн"},
    {"ru", Kind::Filler, "номер|это|ваш|ваша|вашего|для|на|по|к|с"},
    {"ru", Kind::Currency,
     "руб|руб.|рублей|рубля|р|р.|долл*|евро|тенге|сум|сом|драм|лари"
     "|byn"},
    {"ru", Kind::Expiry, "действителен|действительна|действует|истекает"},
    {"uk", Kind::Strong,
     "код підтвердження|верифікац*|автентифікац*|авторизац*|вхід"
     "|входу|увійти|одноразов*|двофактор*|код безпеки"},
    {"uk", Kind::Warning, "нікому не повідомляйте|не повідомляйте|не передавайте|нікому"},
    {"uk", Kind::Confirm, "пароль*|підтвердж*|підтверд*|пін|активац*|код доступу"},
    {"uk", Kind::Weak, "коду|коди"},
    {"uk", Kind::Context, "замовлен*|посилк*|відправлен*|доставк*|кур'єр*|рахун*"},
    {"uk", Kind::Topic,
     "оплат*|платіж*|сум*|залишок|повернен*|покупк*|переказ*"
     "|зарахован*|поповнен*"},
    {"uk", Kind::Purpose,
     "знижк*|сертифікат*|подарун*|під'їзд*|поштомат*|скриньк*"
     "|отриман*|зустріч*|бронюван*|квит*"},
    {"uk", Kind::Label, "закінчується|договір*|клієнт*|телефонуйте|зателефонуйте"},
    {"uk", Kind::Filler, "це|ваш|ваша|вашого|до"},
    {"uk", Kind::Currency, "грн|гривень|гривні"},
    {"uk", Kind::Expiry, "дійсний|дійсна|діє"},
    {"tr", Kind::Strong,
     "doğrulama*|onay kodu*|tek kullanımlık*|tek seferlik|giriş*"
     "|oturum aç*|güvenlik kodu*|iki adımlı|iki faktörlü"
     "|kimlik doğrulama|3d secure|3d şifre*"},
    {"tr", Kind::Warning,
     "kimseyle paylaşmayınız|kimseyle paylaşmayın|paylaşmayınız"
     "|paylaşmayın|kimseyle"},
    {"tr", Kind::Confirm, "şifre*|onay*|parola*|aktivasyon*|etkinleştir*"},
    {"tr", Kind::Context, "sipariş*|kargo*|gönderi*|teslimat*|takip*|fatura*|fiş|randevu*"},
    {"tr", Kind::Topic,
     "ödeme*|tutar*|bakiye*|iade*|alışveriş*|satın alma|havale*|eft"
     "|harcama*"},
    {"tr", Kind::Purpose,
     "indirim*|promosyon*|hediye*|kapı*|bina*|kablosuz|otopark*"
     "|park*|dolap*|kargomat*|teslim alma|toplantı*|konferans*"
     "|rezervasyon*|uçuş*|bilet*|biniş*|koltuk*|oda|dolab*"},
    {"tr", Kind::Label,
     "numara*|numaralı|kart*|ile biten|biten|hesap*|müşteri*|arayın"
     "|faks|tc"},
    {"tr", Kind::Filler, "nolu|olan|sizin|için"},
    {"tr", Kind::Currency, "tl|lira"},
    {"tr", Kind::Expiry, "geçerli*|süresi"},
    {"ar", Kind::Strong,
     "*رمز التحقق*|*تحقق*|*رمز التأكيد*|*لمرة واحدة*|*تسجيل الدخول*"
     "|*دخول*|*مصادقة*|*رمز الأمان*"},
    {"ar", Kind::Warning, "*لا تشارك*|*لا تعط*|*لا تفصح*|*لا تخبر*"},
    {"ar", Kind::Confirm,
     "*تأكيد*|*كلمة المرور*|*كلمة السر*|*الرقم السري*|*رقم سري*"
     "|*تفعيل*|*أدخل الرمز*|*ادخل الرمز*|*إتمام*"},
    {"ar", Kind::Weak, "*رمز*|*كود*"},
    {"ar", Kind::Context,
     "طلب|طلبك|طلبكم|الطلب|*شحن*|*توصيل*|*تتبع*|*فاتورة*|*إيصال*"
     "|*موعد*"},
    {"ar", Kind::Topic,
     "*دفع*|*مبلغ*|*رصيد*|*استرداد*|*شراء*|*عنوان*|*هاتف*|*تحويل*"
     "|*حوالة*|*خصم من*|*إيداع*"},
    {"ar", Kind::Purpose,
     "*خصم*|*كوبون*|*قسيمة*|*برومو*|*هدية*|باب|الباب|*بوابة*"
     "|*المبنى*|*واي فاي*|*موقف*|*مواقف*|*خزانة*|*استلام*|*اجتماع*"
     "|*مؤتمر*|*حجز*|*رحلة*|*تذكرة*|*مقعد*|*غرفة*"},
    {"ar", Kind::Label, "*بطاقة*|*المنتهية*|*تنتهي*|*حساب*|*جوال*|*اتصل*|*فاكس*|*مرجع*"},
    {"ar", Kind::Filler, "رقم|الرقم|هو|هي|الخاص|بك|لك"},
    {"ar", Kind::Currency, "ريال|ر.س|درهم|د.إ|دينار|جنيه|ج.م|دولار|ليرة|ريالا"},
    {"ar", Kind::Expiry, "*صالح لمدة*|*صالحة لمدة*|*صالح ل*|*ينتهي خلال*"},
    {"fa", Kind::Strong,
     "*کد تایید*|*احراز هویت*|*ورود*|*یکبار مصرف*|*یک بار مصرف*"
     "|*رمز یکبار*|*رمز پویا*|*کد امنیتی*|*کد فعال سازی*"
     "|*کد فعالسازی*"},
    {"fa", Kind::Warning, "*در اختیار دیگران*|*به دیگران ندهید*|*به کسی ندهید*"},
    {"fa", Kind::Confirm,
     "*تایید*|*رمز عبور*|*کلمه عبور*|*گذرواژه*|*رمز دوم*|*پین*"
     "|*فعالسازی*|*فعال سازی*"},
    {"fa", Kind::Weak, "*کد*"},
    {"fa", Kind::Context,
     "*سفارش*|*مرسوله*|*تحویل*|*پیگیری*|*رهگیری*|*فاکتور*|*رسید*"
     "|*نوبت*|*تراکنش*"},
    {"fa", Kind::Topic,
     "*پرداخت*|*مبلغ*|*موجودی*|*مانده*|*بازپرداخت*|*خرید*|*آدرس*"
     "|*تلفن*|*انتقال*|*واریز*|*برداشت*"},
    {"fa", Kind::Purpose,
     "*تخفیف*|*کوپن*|*هدیه*|*در ورودی*|*درب*|*ساختمان*|*وای فای*"
     "|*پارکینگ*|*کمد*|*جلسه*|*کنفرانس*|*رزرو*|*پرواز*|*بلیط*|*بلیت*"
     "|*صندلی*|*اتاق*"},
    {"fa", Kind::Label, "کارت|حساب|شبا|تماس|فکس|مرجع"},
    {"fa", Kind::Filler, "شماره|شما|است|برای"},
    {"fa", Kind::Currency, "ریال|تومان|تومن"},
    {"fa", Kind::Expiry, "*معتبر*|*اعتبار*"},
    {"he", Kind::Strong, "*קוד אימות*|*אימות*|*חד פעמי*|*התחברות*|*הזדהות*|*דו שלבי*"},
    {"he", Kind::Warning, "*אל תמסור*|*אין למסור*|*אל תעביר*|*אל תשתף*|*לא למסור*"},
    {"he", Kind::Confirm, "*אישור*|*סיסמה*|*סיסמא*|*סיסמת*|*קוד סודי*|*הפעלה*|*כניסה*"},
    {"he", Kind::Weak, "*קוד*"},
    {"he", Kind::Context,
     "*הזמנה*|*הזמנתך*|*משלוח*|*חבילה*|*מעקב*|*חשבונית*|קבלה|הקבלה"
     "|תור|התור|לתור|*עסקה*"},
    {"he", Kind::Topic,
     "*תשלום*|*סכום*|*יתרה*|*החזר*|*רכישה*|*כתובת*|*טלפון*|*העברה*"
     "|*חיוב*"},
    {"he", Kind::Purpose,
     "*הנחה*|*קופון*|*שובר*|*מתנה*|*דלת*|שער|השער|*בניין*|*אינטרקום*"
     "|*וויפי*|*ויי פיי*|*חניה*|*חנייה*|*לוקר*|*תיבת*|*איסוף*"
     "|*פגישה*|*ישיבה*|כנס|הכנס|*זום*|*טיסה*|*מושב*|*חדר*|לשער|בשער"
     "|לבניין|לדלת"},
    {"he", Kind::Label,
     "*כרטיס*|*המסתיים*|*שמסתיים*|*חשבון*|*מספר לקוח*|טל|*התקשר*"
     "|*פקס*|*אסמכתא*"},
    {"he", Kind::Filler, "מספר|שלך|הוא|היא"},
    {"he", Kind::Currency, "ש\"ח|ש״ח|שח|שקל*|nis"},
    {"he", Kind::Expiry, "*בתוקף*|*תקף ל*"},
    {"hi", Kind::Strong,
     "ओटीपी|सत्यापन|वेरिफिकेशन|प्रमाणीकरण|लॉगिन|लॉग इन|वन टाइम"
     "|एक बार"},
    {"hi", Kind::Warning, "साझा न करें|शेयर न करें|किसी को न बताएं|किसी को भी न"},
    {"hi", Kind::Confirm, "पासवर्ड|पिन|पुष्टि*|सक्रियण"},
    {"hi", Kind::Weak, "कोड|कूट"},
    {"hi", Kind::Context,
     "ऑर्डर|आर्डर|डिलीवरी|शिपमेंट|पार्सल|ट्रैकिंग|बिल|रसीद"
     "|अपॉइंटमेंट|लेनदेन"},
    {"hi", Kind::Topic,
     "भुगतान|राशि|रकम|शेष|बैलेंस|रिफंड|खरीद*|पता|फोन|ट्रांसफर|डेबिट"
     "|क्रेडिट"},
    {"hi", Kind::Purpose,
     "छूट|कूपन|प्रोमो|वाउचर|उपहार|दरवाज़ा|दरवाजा|गेट|भवन|वाईफाई"
     "|वाई फाई|पार्किंग|लॉकर|पिकअप|मीटिंग|बैठक|सम्मेलन|बुकिंग|आरक्षण"
     "|फ्लाइट|उड़ान|टिकट|सीट|कमरा"},
    {"hi", Kind::Label, "कार्ड|खाता|समाप्त|ग्राहक|कॉल|फैक्स|संदर्भ"},
    {"hi", Kind::Filler, "नंबर|संख्या|है|आपका|आपकी|के|का|की|लिए|हेतु"},
    {"hi", Kind::Currency, "रु|रुपये|रुपए"},
    {"hi", Kind::Handover, "एजेंट|डिलीवरी के समय|डिलीवरी एजेंट|ड्राइवर|राइडर"},
    {"hi", Kind::Expiry, "*मान्य*|*वैध*"},
    {"zh-Hans", Kind::Strong,
     "*验证码*|*校验码*|*动态码*|*动态密码*|*登录*|*登陆*|*验证*|*认证*|*一次性*|*安全码*|*"
     "短信码*"},
    {"zh-Hans", Kind::Warning, "*泄露*|*勿告知*|*不要告诉*|*切勿*"},
    {"zh-Hans", Kind::Confirm, "*确认码*|*密码*|*口令*|*激活码*|*授权码*|*交易码*|*确认*"},
    {"zh-Hans", Kind::Weak, "*码*"},
    {"zh-Hans", Kind::Context,
     "*订单*|*快递*|*包裹*|*物流*|*运单*|*发货*|*配送*|*派送*|*签收*|*发票*|*收据*|*交易*"},
    {"zh-Hans", Kind::Topic,
     "*付款*|*支付*|*金额*|*余额*|*退款*|*购买*|*地址*|*电话*|*转账*|*消费*"},
    {"zh-Hans", Kind::Purpose,
     "*取件*|*取货*|*提货*|*快递柜*|*驿站*|*优惠*|*折扣*|*促销*|*兑换码*|*礼品*|*红包*|*门禁*"
     "|*大门*|*无线*|*停车*|*车位*|*会议*|*入会*|*预订*|*预定*|*预约*|*航班*|*机票*|*车票*"
     "|*座位*|*房间*|*登机*"},
    {"zh-Hans", Kind::Label, "*单号*|*尾号*|*卡号*|*账号*|*账户*|*手机号*|*客服*|*编号*|*流水号*"},
    {"zh-Hans", Kind::Filler, "*号码*|*为*|*是*"},
    {"zh-Hans", Kind::Currency, "*元*|*人民币*"},
    {"zh-Hans", Kind::Expiry, "*有效*"},
    {"zh-Hant", Kind::Strong,
     "*驗證碼*|*認證碼*|*校驗碼*|*動態碼*|*動態密碼*|*登入*|*登錄*|*驗證*|*認證*|*安全碼*|*"
     "簡訊碼*"},
    {"zh-Hant", Kind::Warning, "*洩露*|*洩漏*|*透露*|*勿告知*|*切勿*"},
    {"zh-Hant", Kind::Confirm, "*確認碼*|*密碼*|*啟用碼*|*開通碼*|*授權碼*|*交易碼*|*確認*"},
    {"zh-Hant", Kind::Weak, "*碼*"},
    {"zh-Hant", Kind::Context, "*訂單*|*快遞*|*物流*|*貨運*|*出貨*|*簽收*|*發票*|*收據*"},
    {"zh-Hant", Kind::Topic, "*金額*|*餘額*|*購買*|*電話*|*轉帳*|*刷卡*"},
    {"zh-Hant", Kind::Purpose,
     "*優惠*|*兌換碼*|*禮品*|*無線*|*停車*|*車位*|*會議*|*訂位*|*訂房*|*機票*|*車票*|*房間*"
     "|*登機*|*大門*|*門禁*|*取件*|*取貨*|*提貨*|*折扣*|*促銷*"},
    {"zh-Hant", Kind::Label,
     "*單號*|*尾號*|*卡號*|*帳號*|*賬號*|*帳戶*|*手機號*|*編號*|*末四碼*|*末4碼*"},
    {"zh-Hant", Kind::Filler, "*號碼*|*為*"},
    {"zh-Hant", Kind::Currency, "*新台幣*|*台幣*|*港幣*|*nt$*|*ntd*|*twd*|*hk$*"},
    {"zh-Hant", Kind::Expiry, "*有效*"},
    {"ja", Kind::Strong,
     "*認証コード*|*認証番号*|*確認コード*|*確認番号*|*ワンタイムパスワード*|*ワンタイム*|*認証*|*"
     "ログイン*"
     "|*本人確認*|*セキュリティコード*|*二段階*|*2段階*"},
    {"ja", Kind::Warning, "*教えない*|*教えないで*|*絶対に教え*|*伝えない*"},
    {"ja", Kind::Confirm, "*パスワード*|*暗証番号*|*確認*"},
    {"ja", Kind::Weak, "*コード*"},
    {"ja", Kind::Context, "*注文*|*配送*|*配達*|*発送*|*荷物*|*お届け*|*追跡*|*請求*|*領収*"},
    {"ja", Kind::Topic, "*支払*|*決済*|*残高*|*返金*|*購入*|*住所*|*振込*|*振替*|*利用*"},
    {"ja", Kind::Purpose,
     "*クーポン*|*割引*|*プロモ*|*ポイント*|*ギフト*|*ドア*|*玄関*|*オートロック*|*駐車*|*ロッカー*"
     "|*受取*|*受け取り*|*ミーティング*|*ウェビナー*|*便名*|*航空券*|*搭乗*|*座席*|*部屋*|*"
     "チケット*"
     "|*会議*|*予約*"},
    {"ja", Kind::Label,
     "*注文番号*|*伝票番号*|*追跡番号*|*お問い合わせ番号*|*会員番号*|*電話番号*|*末尾*|*下4桁*|*"
     "カード*"
     "|*口座*|*お客様番号*|*受付番号*|*予約番号*"},
    {"ja", Kind::Filler, "*番号*|*は*|*です*"},
    {"ja", Kind::Currency, "*円*"},
    {"ja", Kind::Expiry, "*有効*"},
    {"ko", Kind::Strong,
     "*인증번호*|*인증코드*|*인증*|*확인번호*|*확인코드*|*보안코드*|*일회용*|*로그인*|*본인확인*"
     "|*2단계*"},
    {"ko", Kind::Warning, "*노출하지*|*알려주지*|*타인에게*"},
    {"ko", Kind::Confirm, "*비밀번호*|*암호*|*확인*"},
    {"ko", Kind::Weak, "*코드*"},
    {"ko", Kind::Context, "*주문*|*배송*|*택배*|*운송장*|*송장*|*청구*|*영수증*|*승인*"},
    {"ko", Kind::Topic,
     "*결제*|*금액*|*잔액*|*환불*|*구매*|*주소*|*전화*|*이체*|*입금*|*출금*|*일시불*|*할부*"},
    {"ko", Kind::Purpose,
     "*쿠폰*|*할인*|*프로모션*|*적립*|*포인트*|*선물*|*도어락*|*현관*|*출입*|*와이파이*|*주차*"
     "|*보관함*|*사물함*|*픽업*|*회의*|*미팅*|*예약*|*항공*|*탑승*|*좌석*|*티켓*|*객실*"
     "|*택배함*|*무인택배*"},
    {"ko", Kind::Label,
     "*승인번호*|*주문번호*|*송장번호*|*운송장번호*|*전화번호*|*카드*|*계좌*|*고객번호*|*예약번호*"
     "|*끝자리*"},
    {"ko", Kind::Filler, "*번호*|*는*|*은*|*입니다*"},
    {"ko", Kind::Currency, "*원*"},
    {"ko", Kind::Expiry, "*유효*"},
    {"vi", Kind::Strong,
     "mã xác thực|xác thực|mã xác minh|xác minh|mã otp|đăng nhập"
     "|một lần|mã bảo mật"},
    {"vi", Kind::Warning, "không chia sẻ|không cung cấp|tuyệt đối không"},
    {"vi", Kind::Confirm, "mã xác nhận|xác nhận|mật khẩu|mã pin|mã kích hoạt|kích hoạt"},
    {"vi", Kind::Context,
     "đơn hàng|mã đơn|vận đơn|giao hàng|vận chuyển|hóa đơn|hoá đơn"
     "|biên lai|lịch hẹn|giao dịch"},
    {"vi", Kind::Topic,
     "thanh toán|số tiền|số dư|hoàn tiền|mua hàng|địa chỉ|điện thoại"
     "|chuyển khoản"},
    {"vi", Kind::Purpose,
     "khuyến mãi|giảm giá|mã giảm giá|quà tặng|tòa nhà|bãi xe|đỗ xe"
     "|tủ đồ|nhận hàng|cuộc họp|hội nghị|đặt chỗ|đặt phòng|đặt vé"
     "|chuyến bay|vé máy bay"},
    {"vi", Kind::Label,
     "số tk|tài khoản|stk|thẻ kết thúc|khách hàng|hotline|gọi"
     "|liên hệ|mã đơn hàng"},
    {"vi", Kind::Filler, "số|là|quý khách|bạn|cho"},
    {"vi", Kind::Currency, "vnđ|đồng"},
    {"vi", Kind::Expiry, "có hiệu lực|hiệu lực"},
};

// Used by find for the whole-word checks. A character counts as part of a word only if it is a
// letter or digit outside the unspaced scripts. So a word's edge is any other character, or the
// text's end.
bool isWordChar(const Char& c) {
    // Letters of scripts written without spaces carry no word boundaries: a Latin word right
    // after a kana, or a code right after a Han character, still stands on its own.
    return (c.flags & (kLetter | kDigit)) != 0 && (c.flags & kUnspaced) == 0;
}

// A space or a joiner. find takes a word's blank edge only when the text's character is one of
// these and no edge exists for the character itself. Taking it then skips every blank that
// follows.
bool isBlank(const Char& c) {
    return (c.flags & (kSpace | kJoiner)) != 0;
}

// Every word of the lists in one trie over folded characters, so that a place in the text costs
// a step per character matched, whatever the number of words. A blank in a word is an edge that
// takes a run of blanks and hyphens.
class Lexicon {
public:
    // Builds the whole trie once. Each list's words are split on '|' and added in list order,
    // which is what lets an earlier list keep a spelling. freeze then lays the trie out for find.
    Lexicon() {
        nodes_.emplace_back(); // the root
        for (const WordList& list : kWordLists) {
            std::string_view words = list.words;
            while (!words.empty()) {
                // On the last word bar is npos, and substr(0, npos) takes the rest. The next line
                // then empties the view, so the loop ends.
                const size_t bar = words.find('|');
                // An empty piece between two bars also reaches add, which drops it once its folded
                // form is empty.
                add(words.substr(0, bar), list.kind);
                words = bar == std::string_view::npos ? std::string_view() : words.substr(bar + 1);
            }
        }
        // Must follow the last add. find reads only the flat arrays that freeze fills, and freeze
        // empties the building lists.
        freeze();
    }

    // Scans the folded text left to right. At each position where some word could begin, it walks
    // the trie as far as the text allows and keeps the longest match whose whole-word rules hold.
    // The result is in text order and no two matches overlap, which the extractor's
    // partition_point searches over words and keywords rely on. Example: in "one time password"
    // the walk passes a fitting terminal after "one time" (end 8) and another after the whole
    // phrase (end 17), so only {0, 17, Strong} is kept.
    void find(const std::vector<Char>& text, std::vector<WordMatch>& out) const {
        // Cleared first, so a buffer reused from an earlier text carries nothing over.
        out.clear();
        // Positions are int32_t, as in WordMatch; the extractor caps the text it normalizes, so
        // they stay in range there.
        const auto n = static_cast<int32_t>(text.size());
        const auto charAt = [&](int32_t i) -> const Char& { return text[static_cast<size_t>(i)]; };
        // Each position is tried in turn. A walk that finds nothing moves on by just one
        // character, so a match can still begin inside a failed longer attempt.
        for (int32_t i = 0; i < n; ++i) {
            // Each position starts at the root, and most text characters are ASCII, so rootChild
            // answers them from a table. A character that begins no word costs only this lookup.
            uint32_t node = rootChild(charAt(i).folded);
            if (node == kNone) {
                continue;
            }
            // Whether a match may start here is fixed once for this i: the character before must
            // not be a word character. A letter of an unspaced script just before therefore still
            // counts as a boundary.
            const bool atWordStart = i == 0 || !isWordChar(charAt(i - 1));
            // j is the end, exclusive, of the text matched so far; node is the trie state after
            // reading [i, j).
            int32_t j = i + 1;
            // -1 means no word found yet. Any match ends at j >= i + 1, so bestEnd > i later tells
            // the two cases apart.
            int32_t bestEnd = -1;
            // A placeholder only; it is read only when bestEnd has been set together with it.
            Kind bestKind = Kind::Filler;
            // Each pass records any fitting word that ends at j, then tries to extend by one
            // character or by one run of blanks.
            while (true) {
                // Checked at every step before moving on, because whether a word may end at j
                // depends on the character standing at j.
                const bool atWordEnd = j >= n || !isWordChar(charAt(j));
                const Node& here = nodes_[node];
                // A node holds at most one terminal per pair of whole-word flags, in the order
                // their lists were added.
                for (uint32_t t = here.firstTerminal; t < here.firstTerminal + here.terminals;
                     ++t) {
                    const Terminal& term = terminals_[t];
                    // Example: "pin" is listed whole, so in "ping" the node after "pin" sees a
                    // word character at j and its terminal does not fit. "verif*" lacks the end
                    // check, so "verifying" matches as its first five letters. The rest of that
                    // inflected word is walked by the extractor's wordBefore.
                    if ((!term.wholeStart || atWordStart) && (!term.wholeEnd || atWordEnd)) {
                        // Overwritten on every later fit, so the longest match wins whatever kind
                        // the shorter ones had. In "code de vérification", Weak at "code" gives
                        // way to Strong for the whole phrase.
                        bestEnd = j;
                        bestKind = term.kind;
                        // Once one terminal fits, the later ones at this node are not tried. Where
                        // two flag pairs both fit, the earlier list's kind stands.
                        break;
                    }
                }
                // The text's end stops the walk, but only after the terminals at this last node
                // have been tried.
                if (j >= n) {
                    break;
                }
                // A literal edge for the character is tried first, so a word that spells out its
                // own hyphen, such as log-in, follows that exact spelling.
                if (const uint32_t next = child(node, charAt(j).folded); next != kNone) {
                    node = next;
                    ++j;
                } else if (const uint32_t blank = child(node, U' ');
                           blank != kNone && isBlank(charAt(j))) {
                    // The blank edge is the edge made for a space inside a listed word. Taking it
                    // moves past every following blank at once, so j can jump several characters.
                    node = blank;
                    while (j < n && isBlank(charAt(j))) {
                        ++j;
                    }
                } else {
                    // No edge fits, so nothing longer can match from i.
                    break;
                }
            }
            if (bestEnd > i) {
                // start and end index the normalized characters, end exclusive, the same positions
                // the extractor's Char vector uses.
                out.push_back({i, bestEnd, bestKind});
                // Reading resumes right after the match, since the loop's ++i adds the one back.
                // So matches never overlap, and "password" inside "one time password" is not
                // reported again as Confirm on its own.
                i = bestEnd - 1;
            }
        }
    }

private:
    // Index 0 is the root, which no edge points to. So 0 doubles as "no child" for child,
    // rootChild and the zero-filled ASCII table.
    static constexpr uint32_t kNone = 0; // no node: the root is nobody's child

    // What a word ending at a node is: its list's kind, and which of its ends must fall on word
    // boundaries. A '*' at a listed word's start or end clears the matching flag.
    struct Terminal {
        // The kind of the first list that named this spelling with these two flags.
        Kind kind;
        bool wholeStart; // must begin a word
        bool wholeEnd;   // must end a word
    };
    // One trie edge. node is an index into building_ while building and into nodes_ after freeze;
    // freeze keeps the numbering, so the index holds in both.
    struct Edge {
        // A folded character; find compares it with the text's folded characters.
        char32_t c;
        uint32_t node;
    };
    // A flat node. Its edges are edges_[firstEdge, firstEdge + edges), sorted by character, and
    // its terminals are terminals_[firstTerminal, firstTerminal + terminals).
    struct Node {
        uint32_t firstEdge = 0;
        uint32_t edges = 0;
        uint32_t firstTerminal = 0;
        uint32_t terminals = 0;
    };
    // While the lists are read: edges and terminals kept per node, in the order added.
    struct Building {
        // Unsorted, in the order added; freeze sorts them.
        std::vector<Edge> edges;
        // In list order, which is the order find tries them.
        std::vector<Terminal> terminals;
    };

    // Adds one listed word. It turns the stars into the whole-word flags, folds the word, follows
    // or extends the trie one character at a time, and records the terminal at the last node.
    // Example: "*code*" becomes "code" matched anywhere, even inside "barcode", while "sign in"
    // must stand whole at both ends.
    void add(std::string_view word, Kind kind) {
        Terminal term{kind, true, true};
        if (word.starts_with('*')) {
            term.wholeStart = false;
            word.remove_prefix(1);
        }
        if (word.ends_with('*')) {
            term.wholeEnd = false;
            word.remove_suffix(1);
        }
        // find walks the text's folded characters, so the word is stored folded too. A word that
        // folds to nothing is skipped.
        const std::u32string folded = foldedForm(word);
        if (folded.empty()) {
            return;
        }
        // Starts at the root; each character either follows an existing edge or makes a new node.
        uint32_t node = 0;
        for (const char32_t c : folded) {
            std::vector<Edge>& edges = building_[node].edges;
            // A linear search is enough here: edges stay unsorted until freeze, and building runs
            // once.
            const auto edge =
                std::find_if(edges.begin(), edges.end(), [&](const Edge& e) { return e.c == c; });
            if (edge != edges.end()) {
                node = edge->node;
                continue;
            }
            // The new node's index is building_'s size before it grows. The edge is pushed before
            // emplace_back because growing building_ may move every Building and leave the edges
            // reference above dangling.
            const auto created = static_cast<uint32_t>(building_.size());
            building_[node].edges.push_back({c, created});
            building_.emplace_back();
            node = created;
        }
        std::vector<Terminal>& terms = building_[node].terminals;
        // The first list to name a word decides what it is.
        if (std::none_of(terms.begin(), terms.end(), [&](const Terminal& t) {
                return t.wholeStart == term.wholeStart && t.wholeEnd == term.wholeEnd;
            })) {
            terms.push_back(term);
        }
    }

    // Lays the trie out flat, each node's edges sorted for a binary search.
    void freeze() {
        // Node numbers stay as they were in building_, so every edge's target index remains valid
        // in nodes_.
        nodes_.resize(building_.size());
        for (size_t i = 0; i < building_.size(); ++i) {
            Building& b = building_[i];
            // child's lower_bound needs the edges sorted. The terminals keep the order they were
            // added in, since that order decides which one fits first.
            std::sort(b.edges.begin(), b.edges.end(),
                      [](const Edge& x, const Edge& y) { return x.c < y.c; });
            // Each node's edges and terminals are appended to the shared flat arrays, and the node
            // records where its slices begin and how long they are.
            nodes_[i] = {static_cast<uint32_t>(edges_.size()),
                         static_cast<uint32_t>(b.edges.size()),
                         static_cast<uint32_t>(terminals_.size()),
                         static_cast<uint32_t>(b.terminals.size())};
            edges_.insert(edges_.end(), b.edges.begin(), b.edges.end());
            terminals_.insert(terminals_.end(), b.terminals.begin(), b.terminals.end());
        }
        // The building lists are not needed after this. shrink_to_fit lets their memory go for the
        // rest of the lexicon's life.
        building_.clear();
        building_.shrink_to_fit();
        const Node& root = nodes_[0];
        for (uint32_t e = root.firstEdge; e < root.firstEdge + root.edges; ++e) {
            // Only root edges for characters below 128 go into the table; the other root edges are
            // found by child's binary search.
            if (edges_[e].c < asciiRoot_.size()) {
                asciiRoot_[edges_[e].c] = edges_[e].node;
            }
        }
    }

    // Binary search over the node's sorted edges. It returns kNone when the character has no edge,
    // which ends the walk in find.
    uint32_t child(uint32_t node, char32_t c) const {
        const Node& n = nodes_[node];
        const auto first = edges_.begin() + n.firstEdge;
        const auto last = first + n.edges;
        const auto it = std::lower_bound(first, last, c,
                                         [](const Edge& e, char32_t want) { return e.c < want; });
        return it != last && it->c == c ? it->node : kNone;
    }

    // Called for every character of the text in find, so the common ASCII case avoids the search.
    uint32_t rootChild(char32_t c) const {
        return c < asciiRoot_.size() ? asciiRoot_[c] : child(0, c);
    }

    // Starts with one element, the root, so add can index building_[0] before any word exists.
    std::vector<Building> building_ = std::vector<Building>(1);
    std::vector<Node> nodes_;
    std::vector<Edge> edges_;
    std::vector<Terminal> terminals_;
    // Zero-filled, which reads as kNone for every ASCII character that begins no word.
    std::array<uint32_t, 128> asciiRoot_{};
};

// Built on the first call, on whichever thread makes it; a function-local static is initialized
// once even when threads race to it. The lexicon is allocated and never deleted, so it stays
// usable until the process ends.
const Lexicon& lexicon() {
    static const auto* const l = new Lexicon;
    return *l;
}

} // namespace

// Hands out the lists themselves, without building the trie.
std::span<const WordList> wordLists() {
    return kWordLists;
}

// The extractor calls this with the normalized characters, and the first call anywhere pays for
// building the trie. out is replaced by the matches in text, in text order.
void findWords(const std::vector<Char>& text, std::vector<WordMatch>& out) {
    lexicon().find(text, out);
}

} // namespace mirelo::detail::wide
