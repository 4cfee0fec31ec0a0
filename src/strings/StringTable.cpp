/*
 * Holds the program's interface texts, each under a fixed number with a German, an English and a
 * French version, and hands them out in the language last chosen. setUiLanguage and
 * uiLanguageFromCode pick the language; findUiString looks a number up in the constant table;
 * loadUiString turns a hit into a std::string or throws on a miss; formatUiString then fills the
 * %1, %2 … markers of the text with arguments. The one piece of shared state is the chosen
 * language, a file-scope variable that starts as English and that every one-argument lookup reads.
 * uiStringNumbers lists every number the table holds.
 */
#include "strings/StringTable.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace velmora {
namespace {

// One row of the constant table: a number and its three translations. The rows live in a constexpr
// array, so the string_views point at string literals with static storage and stay valid for the
// life of the program, which lets findUiString hand them out without copying.
struct Entry {
    // The key every lookup compares against. Numbers are grouped in ranges by subject (101-188 for
    // the first words of the windows, 1001 onwards for messages), and not every number in a range
    // is used: 127 and 142 to 145, for example, have no row.
    int number;
    // Texts may hold markers %1, %2 … in any order; formatUiString fills them by number, not by
    // position, so a translation may place them differently than the English text does.
    std::string_view german;
    // Also the text for any language the switch in findUiString does not name, so every row needs
    // it even when German or French is missing in meaning.
    std::string_view english;
    // Held as the bytes of the literal, accented letters included; nothing converts them on the
    // way out.
    std::string_view french;
};

// clang-format off
constexpr Entry kEntries[] = {
    {101, "&Datei", "&File", "&Fichier"},
    {102, "ROM &öffnen", "&Open ROM", "&Ouvrir la ROM"},
    {103, "ROM &speichern", "&Save ROM", "&Enregistrer sur la ROM"},
    {104, "&Beenden", "&Exit", "&Quitter"},
    {105, "&Tools", "&Tools", "&Outils"},
    {106, "&Item-Editor", "&Item Editor", "Éditeur d'&objets"},
    {107, "Markt &suchen", "Mart &Search", "&Rechercher une boutique"},
    {108, "&Hilfe", "&Help", "&Aide"},
    {109, "&Info", "&Info", "&Informations"},
    {110, "Karte", "Map", "Carte"},
    {111, "Wähle einen Markt", "Choose a Mart", "Choisissez une Boutique"},
    {112, "Artikeländerung", "Item change", "Changer l'objet"},
    {113, "ROM-Informationen", "ROM information", "Information sur la ROM"},
    {114, "Spieltitel:", "Game title:", "Titre:"},
    {115, "Game-Code:", "Game code:", "Code:"},
    {116, "Sprache:", "Language:", "Langue:"},
    {117, "Hersteller:", "Maker:", "Créateur:"},
    {118, "Markt-Informationen", "Mart information", "Information de la boutique"},
    {119, "Offset:", "Offset:", "Offset:"},
    {120, "Item-Anzahl:", "Item-Amount:", "Objet(s):"},
    {121, "Kein Item", "No Item", "Aucun objet"},
    {122, "Bitte lade ein Pokémon-Advance-ROM.", "Please load a Pokémon-Advance ROM.", "Veuillez charger une ROM Pokémon-Advance."},
    {123, "In dieser Stadt gibt es keinen Markt.", "There is no mart in this town.", "Il n'y a pas de boutique dans cette ville."},
    {124, "Artikel", "Item", "Objet"},
    {125, "Bereit", "Ready", "Prêt"},
    {126, "Bitte ROM laden...", "Please load a ROM...", "Veuillez charger une ROM..."},
    {128, "Information", "Information", "Information"},
    {129, "Deutsch", "German", "Allemand"},
    {130, "Englisch", "English", "Anglais"},
    {131, "Japanisch", "Japanese", "Japonais"},
    {132, "Lade ROM...", "Loading ROM...", "Chargement de ROM..."},
    {133, "Keine Offsets für diese Sprache vorhanden!", "No offsets found for this language!", "Pas d'offsets trouvés pour cette langue!"},
    {134, "Achtung:", "Attention:", "Attention:"},
    {135, "Ladevorgang wird abgebrochen!", "Loading process aborted!", "Processus de chargement interrompu!"},
    {136, "Ungültiges ROM!", "Invalid ROM!", "ROM invalide!"},
    {137, "Dies ist kein Pokémon-Advance-ROM!", "This is no Pokémon-Advance ROM!", "Ce n'est pas une ROM de Pokémon-Advance!"},
    {138, "Lade Item-Daten, bitte warten...", "Loading Item-Data, please wait...", "Chargement des données des objets, veuillez patienter..."},
    {139, "Marktsuche", "Mart Search", "Chercher une boutique"},
    {140, "Markt suchen", "Search Mart", "Chercher une boutique"},
    {141, "Ergebnis:", "Result:", "Résultat:"},
    {146, "Items gefunden bei Offset:", "Items found at offset:", "Objets trouvés pour l'offset:"},
    {147, "Items wurden nicht gefunden.", "No Items found.", "Pas d'objets trouvés."},
    {148, "Keine Beschreibung", "No description", "Pas de description"},
    {149, "Gib einen Preis ein!", "Enter a price!", "Entrez un prix!"},
    {150, "Item geändert!", "Item changed!", "Objet changé!"},
    {151, "Alter Preis:", "Old price:", "Vieux prix:"},
    {152, "Neuer Preis:", "New price:", "Nouveau prix:"},
    {153, "Menü", "Menu", "Menu"},
    {154, "Speichern...", "Save...", "Enregistrer..."},
    {155, "Zurück zu Velmora 2005", "Back to Velmora 2005", "Revenir à Velmora 2005"},
    {156, "Pokémon-Advance-ROM öffnen...", "Open Pokémon-Advance ROM...", "Ouvrir une ROM de Pokémon-Advance..."},
    {157, "Alle Dateien", "All files", "Tous les fichiers"},
    {158, "(Dez)", "(Dec)", "(Dec)"},
    {159, "PROF. EICHs Tipp: Klicke auf eine Stadt auf der Karte, um ihren Markt zu bearbeiten.", "PROF. OAK's Tip: Click on a city on the map to edit its mart.", "PROF. CHEN : Clique sur une ville de la carte pour modifier sa boutique."},
    {160, "Programm aktualisieren...", "Update Program...", "Programme de mise à jour..."},
    {161, "Schließen", "Close", "Fermer"},
    {162, "Preis", "Price", "Prix"},
    {163, "Beschreibung", "Description", "Description"},
    {164, "Beuteltasche", "Bag Slot", "Partie du sac"},
    {165, "Item-Wert", "Item Value", "Valeur de l'objet"},
    {166, "Item-Editor", "Item Editor", "Éditeur d'objets"},
    {167, "Items", "Items", "OBJETS"},
    {168, "Pokébälle", "Poké Balls", "POKé BALLS"},
    {169, "TMs & VMs", "TMs & HMs", "CT & CS"},
    {170, "Beeren", "Berries", "BAIES"},
    {171, "Basis-Items", "Key Items", "OBJETS RARES"},
    {172, "Weiter suchen", "Search next", "Recherche suivante"},
    {173, "Import/Export", "Import/Export", "Importer/Exporter"},
    {174, "Markt-Daten importieren...", "Import Mart-Data...", "Importer les boutiques de..."},
    {175, "Markt-Daten exportieren...", "Export Mart-Data...", "Exporter les boutiques dans..."},
    {176, "Keine Velmora-Datei!", "No Velmora file!", "Ce n'est pas un fichier Velmora!"},
    {177, "Beschreibungs-Offset", "Description offset", "Offset de la description"},
    {178, "Spanisch", "Spanish", "Espagnol"},
    {179, "Italienisch", "Italian", "Italien"},
    {180, "Französisch", "French", "Français"},
    {181, "Gib ein neues Offset an.", "Enter a new offset.", "Entrer un nouvel offset."},
    {182, "(Angabe muss im Hex-Format erfolgen!)", "(It has to be in hexadecimal format!)", "(Cela doit être dans un format hexadécimal!)"},
    {183, "Neues Offset", "New Offset", "Nouvel offset"},
    {184, "Die Änderungen werden erst nach dem Speichern wirksam.", "The changes will take effect after you have saved.", "Les changements prendront effet après l'enregistrement."},
    {185, "Gib einen neuen Namen ein.", "Enter a new name.", "Entrez un nouveau nom."},
    {186, "(Er darf maximal 12 Zeichen lang sein.)", "(It can only be 12 characters long.)", "(Vous pouvez mettre 12 caractères au maximum.)"},
    {187, "Neuer Name", "New name", "Nouveau nom"},
    {188, "Name wurde geändert.", "Name was saved.", "Le nom est enregistré."},

    // Opening, reading and saving ROMs (1001-1099).
    {1001, "Die Datei %1 kann nicht gelesen werden.", "The file %1 cannot be read.", "Le fichier %1 ne peut pas être lu."},
    {1002, "Die Datei %1 kann nicht geschrieben werden.", "The file %1 cannot be written.", "Le fichier %1 ne peut pas être écrit."},
    {1003, "Sie lässt sich nicht öffnen.", "It cannot be opened.", "Il ne peut pas être ouvert."},
    {1004, "Das ist keine Datei.", "It is not a file.", "Ce n'est pas un fichier."},
    {1005, "Das Lesen ist fehlgeschlagen.", "Reading failed.", "La lecture a échoué."},
    {1006, "Das Schreiben ist fehlgeschlagen.", "Writing failed.", "L'écriture a échoué."},
    {1007, "Die Daten würden bei Offset %1 über das Dateiende hinausgehen.", "The data would pass the end of the file at offset %1.", "Les données dépasseraient la fin du fichier à l'offset %1."},
    {1008, "Der Markt wurde nicht gespeichert!", "The mart was not saved!", "La boutique n'a pas été enregistrée!"},
    {1009, "Die Datei settings.ini enthält keine Marktanzahl für dieses Spiel.", "The data file settings.ini has no mart count for this game.", "Le fichier settings.ini ne contient pas le nombre de boutiques pour ce jeu."},
    {1010, "Die Item-Tabelle dieses ROMs liegt nicht dort, wo die Datendatei sie angibt (ein verändertes ROM oder ein falscher Abschnitt).", "The item table of this ROM is not where the data file says (a modified ROM, or a wrong section).", "La table des objets de cette ROM n'est pas là où le fichier de données l'indique (une ROM modifiée ou une mauvaise section)."},
    {1011, "Artikel %1: Item-Nummer %2 steht nicht in der Item-Liste.", "Item %1: item number %2 is not in the item list.", "Objet %1: l'objet numéro %2 n'est pas dans la liste."},
    {1012, "Für diesen Befehl reicht der Speicher nicht.", "There is not enough memory for this command.", "La mémoire ne suffit pas pour cette commande."},
    {1013, "Der Text enthält Zeichen, die das Spiel nicht speichern kann: %1", "The text holds characters the game cannot store: %1", "Le texte contient des caractères que le jeu ne peut pas enregistrer: %1"},
    {1014, "Der Ordner %1 existiert nicht.", "The folder %1 does not exist.", "Le dossier %1 n'existe pas."},

    // Item editor (1101-1199).
    {1101, "Der neue Preis muss eine ganze Zahl von 0 bis 65535 sein.", "The new price must be a whole number from 0 to 65535.", "Le nouveau prix doit être un nombre entier de 0 à 65535."},
    {1102, "Der Item-Wert muss eine ganze Zahl von 0 bis 255 sein.", "The item value must be a whole number from 0 to 255.", "La valeur de l'objet doit être un nombre entier de 0 à 255."},
    {1103, "Wähle eine Beuteltasche für das Item.", "Choose a bag slot for the item.", "Choisissez une partie du sac pour l'objet."},
    {1104, "Das Beschreibungs-Offset muss aus einer bis sieben Hexadezimalziffern (0-9, A-F) bestehen.", "The description offset must be one to seven hexadecimal digits (0-9, A-F).", "L'offset de la description doit comporter un à sept chiffres hexadécimaux (0-9, A-F)."},
    {1105, "Das Beschreibungs-Offset %1 liegt außerhalb der ROM-Datei.", "The description offset %1 lies outside the ROM file.", "L'offset de la description %1 se trouve en dehors du fichier ROM."},
    {1106, "Der Name ist leer.", "The name is empty.", "Le nom est vide."},
    {1107, "Der Name darf maximal 12 Zeichen lang sein.", "The name can only be 12 characters long.", "Le nom ne peut avoir que 12 caractères au maximum."},
    {1108, "Der Name passt nicht in das Namensfeld des Items.", "The name does not fit into the item's name field.", "Le nom ne tient pas dans le champ du nom de l'objet."},
    {1109, "Namen japanischer ROMs können nicht geändert werden.", "Names of Japanese ROMs cannot be changed.", "Les noms des ROM japonaises ne peuvent pas être modifiés."},
    {1110, "Das Item wurde nicht gespeichert!", "The item was not saved!", "L'objet n'a pas été enregistré!"},
    {1111, "Der Name wurde nicht gespeichert!", "The name was not saved!", "Le nom n'a pas été enregistré!"},
    {1112, "Das Beschreibungs-Offset wurde nicht geändert.", "The description offset was not changed.", "L'offset de la description n'a pas été modifié."},
    {1113, "Der Name enthält das Endbyte [&HFF]; das Spiel würde den Namen dort beenden.", "The name holds the end byte [&HFF]; the game would end the name there.", "Le nom contient l'octet de fin [&HFF]; le jeu terminerait le nom à cet endroit."},

    // Item descriptions (1140-1159).
    {1140, "Die Beschreibung ist leer.", "The description is empty.", "La description est vide."},
    {1141, "Die Beschreibung enthält Zeichen, die das Spiel nicht speichern kann: %1", "The description holds characters the game cannot store: %1", "La description contient des caractères que le jeu ne peut pas enregistrer: %1"},
    {1142, "Die Beschreibung enthält das Endbyte [&HFF]; das Spiel würde sie dort beenden.", "The description holds the end byte [&HFF]; the game would end it there.", "La description contient l'octet de fin [&HFF]; le jeu la terminerait là."},
    {1143, "Das Fenster des Spiels zeigt %1 Zeilen einer Beschreibung; diese hat mehr.", "The game's window shows %1 lines of a description; this one has more.", "La fenêtre du jeu affiche %1 lignes d'une description; celle-ci en a plus."},
    {1144, "Zeile %1 ist zu lang für das Fenster des Spiels; es zeigt sie nur bis „%2“.", "Line %1 is too long for the game's window, which shows it only up to \"%2\".", "La ligne %1 est trop longue pour la fenêtre du jeu, qui ne l'affiche que jusqu'à « %2 »."},
    {1145, "Für die %1 Bytes der neuen Beschreibung ist kein Platz: Die Datei würde länger als die 32 MiB, die ein Modul fasst.", "There is no room for the %1 bytes of the new description: the file would grow beyond the 32 MiB a cartridge holds.", "Il n'y a pas de place pour les %1 octets de la nouvelle description: le fichier dépasserait les 32 Mo d'une cartouche."},
    {1146, "Ändere in einem Speichern entweder den Text der Beschreibung oder ihr Offset, nicht beides.", "Change either the text of the description or its offset in one save, not both.", "Modifiez soit le texte de la description, soit son offset en un enregistrement, pas les deux."},
    {1147, "Die Beschreibung wurde in freien Platz bei %1 geschrieben; nur der Zeiger dieses Items zeigt darauf.", "The description was written into free space at %1; only this item's pointer names it.", "La description a été écrite dans l'espace libre à %1; seul le pointeur de cet objet y mène."},
    {1148, "Dieser Text ist auch die Beschreibung von %1. Ein geänderter Text wird nur für dieses Item in freien Platz geschrieben; die anderen behalten diesen.", "This text is also the description of %1. A changed text is written into free space for this item alone; the others keep this one.", "Ce texte est aussi la description de %1. Un texte modifié est écrit dans l'espace libre pour cet objet seul; les autres gardent celui-ci."},
    {1149, "%1 und %2 weiteren", "%1 and %2 more", "%1 et %2 autres"},
    {1150, "Im Spiel: %1 Zeilen zu höchstens %2 Pixeln", "In the game: %1 lines of at most %2 pixels", "Dans le jeu: %1 lignes d'au plus %2 pixels"},
    {1151, "Offset:", "Offset:", "Offset:"},
    {1152, "Doppelklick, um ein anderes Offset einzugeben.", "Double-click to enter another offset.", "Double-cliquez pour saisir un autre offset."},
    {1153, "Japanische Edition: Ein geänderter Text wird so geschrieben, wie er dasteht, in lateinischen Buchstaben; Kana lassen sich nicht eingeben.", "Japanese edition: a changed text is written as it stands, in Latin letters; kana cannot be typed.", "Édition japonaise: un texte modifié est écrit tel qu'il est affiché, en lettres latines; les kana ne peuvent pas être saisis."},
    {1154, "Auch Zeiger außerhalb der Item-Tabelle nennen diesen Text (%1; etwa die Beschreibung einer Attacke). Ein geänderter Text wird nur für dieses Item in freien Platz geschrieben.", "Pointers outside the item table name this text too (%1 of them; a move's description, for instance). A changed text is written into free space for this item alone.", "Des pointeurs hors de la table des objets désignent aussi ce texte (%1; la description d'une capacité, par exemple). Un texte modifié est écrit dans l'espace libre pour cet objet seul."},

    // Mart search (1201-1299).
    {1201, "Die Marktsuche kann die Datei %1 nicht lesen.", "The mart search cannot read the file %1.", "La recherche de boutique ne peut pas lire le fichier %1."},
    {1202, "Der Fund liegt in der Artikelliste des Markts von %1; sie beginnt bei %2.", "It lies in the mart list of %1, which starts at %2.", "Le résultat se trouve dans la liste d'objets de la boutique de %1, qui commence à %2."},
    {1203, "Im Hauptfenster zeigen", "Show in the Main Window", "Afficher dans la fenêtre principale"},
    {1204, "Wähle mindestens ein Item, nach dem gesucht wird.", "Choose at least one item to search for.", "Choisissez au moins un objet à chercher."},
    {1205, "Gefunden werden Markt-Listen, die mit den gewählten Items in dieser Reihenfolge enden.", "Finds the mart lists that end with the chosen items, in this order.", "Trouve les listes de boutique qui se terminent par les objets choisis, dans cet ordre."},
    {1206, "Keine weitere Liste endet mit diesen Items.", "No further list ends with these items.", "Aucune autre liste ne se termine par ces objets."},

    // Mart files (1301-1399).
    {1301, "Die Datei %1 ist zu kurz für eine Markt-Datei: %2 von 32 Bytes.", "The file %1 is too short for a mart file: %2 of 32 bytes.", "Le fichier %1 est trop court pour un fichier de boutique: %2 octets sur 32."},
    {1302, "Die Datei %1 gibt %2 als Item-Anzahl an; ein Markt hat 1 bis 13 Items.", "The file %1 gives %2 as its item count; a mart sells 1 to 13 items.", "Le fichier %1 indique %2 objets; une boutique en vend de 1 à 13."},
    {1303, "Die Datei %1 ist beschädigt: Item %2 ihrer %3 Items ist leer (Item-Nummer 0).", "The file %1 is damaged: item %2 of its %3 items is empty (item number 0).", "Le fichier %1 est endommagé: l'objet %2 de ses %3 objets est vide (objet numéro 0)."},
    {1304, "Die Datei %1 ist beschädigt: Ihrer Liste von %2 Items fehlt die Endmarke.", "The file %1 is damaged: its list of %2 items has no end mark.", "Le fichier %1 est endommagé: sa liste de %2 objets n'a pas de marque de fin."},
    {1305, "Die Datei %1 enthält %2 Items, dieser Markt aber nur %3. Ein Import behält die Länge des Markts bei; geben Sie ihm zuerst mehr Artikel (Tools > Artikel des Markts ändern, oder velmora-cli mart --items).", "The file %1 holds %2 items, but this mart sells only %3. An import keeps the mart's length; give the mart more items first (Tools > Change the Mart's Items, or velmora-cli mart --items).", "Le fichier %1 contient %2 objets, mais cette boutique n'en vend que %3. Une importation garde la longueur de la boutique; donnez-lui d'abord plus d'objets (Outils > Modifier les objets de la boutique, ou velmora-cli mart --items)."},
    {1306, "Die Datei %1 enthält in Platz %2 die Item-Nummer %3, dieses Spiel kennt aber nur %4 Items.", "The file %1 holds item number %3 in slot %2, but this game has only %4 items.", "Le fichier %1 contient l'objet numéro %3 à la place %2, mais ce jeu n'a que %4 objets."},

    // Command-line tool (1401-1499).

    // What the ROM's own references said that the data files did not (1501-1599).
    {1501, "Velmora folgt den eigenen Verweisen dieses ROMs, wo sie von den Datendateien abweichen:", "Velmora follows this ROM's own references where they differ from the data files:", "Velmora suit les références de cette ROM là où elles diffèrent des fichiers de données:"},
    {1502, "Die Datendateien kennen diese Edition nicht; Item-Tabelle und Märkte wurden im ROM gefunden.", "The data files do not know this edition; the item table and the marts were found in the ROM.", "Les fichiers de données ne connaissent pas cette édition; la table des objets et les boutiques ont été trouvées dans la ROM."},
    {1503, "Die Item-Tabelle liegt bei %1, nicht bei %2, wie die Datendatei sagt.", "The item table lies at %1, not at %2 as the data file says.", "La table des objets se trouve à %1, et non à %2 comme le dit le fichier de données."},
    {1504, "Die Item-Tabelle enthält %1 Items, %2 mehr als das Spiel.", "The item table holds %1 items, %2 more than the game.", "La table des objets contient %1 objets, %2 de plus que le jeu."},
    {1505, "Diese Märkte liegen woanders: %1.", "These marts lie elsewhere: %1.", "Ces boutiques se trouvent ailleurs: %1."},
    {1506, "Diese Märkte zeigen keinen: Die Datendatei nennt eine Liste, die kein Skript öffnet oder aus der eine andere Stadt verkauft: %1.", "These marts show none: the data file names a list that no script opens or that another town sells from: %1.", "Ces boutiques n'en montrent aucune: le fichier de données indique une liste qu'aucun script n'ouvre ou dont une autre ville vend: %1."},
    {1507, "%1 weitere Märkte, die die Datendateien nicht kennen, stehen am Ende der Stadtliste.", "%1 further marts that the data files do not list stand at the end of the town list.", "%1 autres boutiques que les fichiers de données ne connaissent pas figurent à la fin de la liste des villes."},
    {1508, "%1 – Person %2 bei %3,%4", "%1 – person %2 at %3,%4", "%1 – personne %2 en %3,%4"},
    {1509, "%1 – Ereignis bei %2,%3", "%1 – event at %2,%3", "%1 – événement en %2,%3"},
    {1510, "%1 – Schild bei %2,%3", "%1 – sign at %2,%3", "%1 – panneau en %2,%3"},
    {1511, "%1 – Kartenskript %2", "%1 – map script %2", "%1 – script de carte %2"},
    {1512, "Karte %1.%2", "Map %1.%2", "Carte %1.%2"},
    {1513, "Kopie bei %1, die keine Karte erreicht", "Copy at %1 that no map reaches", "Copie à %1 qu'aucune carte n'atteint"},
    {1514, "%1 Listen nennen nur Skripte, die keine Karte erreicht (alte Kopien); sie stehen am Ende der Stadtliste.", "%1 lists are named only by scripts that no map reaches (old copies); they stand at the end of the town list.", "%1 listes ne sont nommées que par des scripts qu'aucune carte n'atteint (anciennes copies); elles figurent à la fin de la liste des villes."},

    // Backups, undo and files changed by other programs (1601-1699).
    {1601, "Im Ordner backups daneben ließ sich keine Sicherungskopie anlegen, darum wurde nichts geschrieben.", "No backup copy could be made in the folder backups beside it, so nothing was written.", "Aucune copie de sauvegarde n'a pu être faite dans le dossier backups à côté, donc rien n'a été écrit."},
    {1602, "Ein anderes Programm hat sie geändert, seit Velmora sie gelesen hat; es wurde nichts geschrieben.", "Another program has changed it since Velmora read it; nothing was written.", "Un autre programme l'a modifié depuis que Velmora l'a lu; rien n'a été écrit."},
    {1603, "Das ist das ROM selbst; eine Markt-Datei ersetzt es nie.", "It is the ROM itself; a mart file never replaces it.", "C'est la ROM elle-même; un fichier de boutique ne la remplace jamais."},
    {1604, "Sie ist keine Markt-Datei und bleibt, wie sie ist.", "It is no mart file, and it is left as it is.", "Ce n'est pas un fichier de boutique, il reste tel quel."},
    {1605, "Eine Kopie des ROMs vor dieser Änderung liegt in %1.", "A copy of the ROM as it was before this change is kept in %1.", "Une copie de la ROM avant cette modification est gardée dans %1."},
    {1606, "Ein anderes Programm hat die Datei %1 geändert, seit Velmora sie gelesen hat. Es wurde nichts geschrieben; Velmora hat sie neu gelesen.", "Another program has changed the file %1 since Velmora read it. Nothing was written; Velmora has read it again.", "Un autre programme a modifié le fichier %1 depuis que Velmora l'a lu. Rien n'a été écrit; Velmora l'a relu."},
    {1607, "Ein anderes Programm hat die Datei %1 seit dem letzten Speichern geändert; das Speichern kann nicht rückgängig gemacht werden.", "Another program has changed the file %1 since the last save; the save cannot be undone.", "Un autre programme a modifié le fichier %1 depuis le dernier enregistrement; l'enregistrement ne peut pas être annulé."},
    {1608, "&Bearbeiten", "&Edit", "&Édition"},
    {1609, "&Rückgängig", "&Undo", "&Annuler"},
    {1610, "Das letzte Speichern wurde rückgängig gemacht.", "The last save was undone.", "Le dernier enregistrement a été annulé."},
    {1611, "Die Datei %1 kann nicht wiederhergestellt werden.", "The file %1 cannot be restored.", "Le fichier %1 ne peut pas être restauré."},
    {1612, "Ein anderes Programm schreibt gerade hinein und ist nach 5 Sekunden noch nicht fertig; es wurde nichts geschrieben. Versuchen Sie es gleich noch einmal.", "Another program is writing to it and has not finished after 5 seconds; nothing was written. Try again in a moment.", "Un autre programme est en train d'y écrire et n'a pas fini après 5 secondes; rien n'a été écrit. Réessayez dans un instant."},
    {1613, "Eine Speicherung in %1 wurde nicht beendet (das Programm wurde dabei beendet); sie wurde rückgängig gemacht, die Datei ist wie vor dieser Speicherung.", "A save to %1 did not finish (the program was ended during it); it was undone, and the file is as it was before that save.", "Un enregistrement dans %1 n'a pas été terminé (le programme a été arrêté pendant celui-ci); il a été annulé, et le fichier est tel qu'il était avant cet enregistrement."},
    {1614, "Eine Speicherung in %1 wurde nicht beendet, und ein anderes Programm hat die Datei seitdem geändert; Velmora lässt sie, wie sie ist.", "A save to %1 did not finish, and another program has changed the file since; Velmora leaves it as it is.", "Un enregistrement dans %1 n'a pas été terminé, et un autre programme a modifié le fichier depuis; Velmora le laisse tel quel."},
    {1615, "Das Journal, das eine Speicherung ganz oder gar nicht schreibt, ließ sich daneben nicht anlegen; darum wurde nichts geschrieben.", "The journal that keeps a save whole could not be written beside it, so nothing was written.", "Le journal qui garde un enregistrement entier n'a pas pu être écrit à côté, donc rien n'a été écrit."},
    {1616, "Es ist kein ganzes Journal einer Speicherung; Velmora schreibt nichts in das ROM daneben, bis es entfernt ist.", "It is no whole journal of a save; Velmora writes nothing to the ROM beside it until it is removed.", "Ce n'est pas un journal d'enregistrement entier; Velmora n'écrit rien dans la ROM à côté tant qu'il n'est pas supprimé."},
    {1617, "Eine nicht beendete Speicherung muss erst rückgängig gemacht werden, und die Datei lässt sich nicht schreiben.", "A save that did not finish must be undone first, and the file cannot be written.", "Un enregistrement non terminé doit d'abord être annulé, et le fichier ne peut pas être écrit."},
    {1618, "Rückgängig gemacht: %1", "Undone: %1", "Annulé: %1"},
    {1619, "Gespeichert: %1", "Saved: %1", "Enregistré: %1"},
    {1620, "Die noch nicht gespeicherten Änderungen von %1 wurden verworfen; nichts wurde geschrieben.", "The changes of %1 that were not saved were undone; nothing was written.", "Les modifications non enregistrées de %1 ont été annulées; rien n'a été écrit."},
    {1621, "Platz %1: %2 (vorher %3)", "slot %1: %2 (was %3)", "emplacement %1: %2 (avant: %3)"},
    {1622, "%1 Artikel (vorher %2)", "%1 items (was %2)", "%1 objets (avant: %2)"},
    {1623, "die letzte Speicherung", "the last save", "le dernier enregistrement"},
    {1624, "der Name (vorher %1)", "the name (was %1)", "le nom (avant: %1)"},
    {1625, "Die Datei %1 wurde exportiert.", "The mart was exported to %1.", "La boutique a été exportée dans %1."},
    {1626, "Die Artikel aus %1 stehen in den Plätzen; ROM speichern schreibt sie in das ROM.", "The items of %1 are in the slots; Save ROM writes them into the ROM.", "Les objets de %1 sont dans les emplacements; Enregistrer sur la ROM les écrit dans la ROM."},
    {1627, "Das Item %1 hat Änderungen, die noch nicht gespeichert sind. Speichern?", "The item %1 has changes that are not saved yet. Save them?", "L'objet %1 a des modifications qui ne sont pas encore enregistrées. Les enregistrer?"},
    {1628, "Eine Kopie des ROMs vor dieser Änderung liegt daneben in %1.", "A copy of the ROM as it was before this change is kept beside it in %1.", "Une copie de la ROM avant cette modification est gardée à côté d'elle dans %1."},

    // The desktop program: command line, recent ROMs, unsaved changes, slots (1751-1799).
    {1701, "Der Name enthält Zeichen, die das Spiel nicht speichern kann: %1", "The name holds characters the game cannot store: %1", "Le nom contient des caractères que le jeu ne peut pas enregistrer: %1"},
    {1702, "Die Datei endet vor dem Ende ihrer Item-Tabelle: Das ROM ist abgeschnitten oder beschädigt.", "The file ends before the end of its item table: the ROM is cut short or damaged.", "Le fichier se termine avant la fin de sa table des objets: la ROM est tronquée ou endommagée."},
    {1703, "Das Markt-Offset %1 liegt hinter dem Ende der Datei (%2 Bytes).", "The mart offset %1 lies past the end of the file (%2 bytes).", "L'offset de la boutique %1 se trouve après la fin du fichier (%2 octets)."},
    {1704, "Dieses Spiel hat keine Städte: settings.ini nennt keine (Shopcount=0), und kein Skript des ROMs öffnet einen Markt.", "This game has no towns: settings.ini lists none (Shopcount=0) and no script of the ROM opens a mart.", "Ce jeu n'a aucune ville: settings.ini n'en indique aucune (Shopcount=0) et aucun script de la ROM n'ouvre de boutique."},
    {1705, "Die Datei ist länger als die 32 MiB, die ein Modul fasst: Das Spiel erreicht ihr Ende nicht, und kein Zeiger kann dorthin zeigen.", "The file holds more than the 32 MiB a cartridge holds: the game cannot reach its end, and no pointer can point there.", "Le fichier contient plus que les 32 Mo d'une cartouche: le jeu ne peut pas en atteindre la fin, et aucun pointeur ne peut y mener."},
    {1706, "Die Skripte dieses ROMs nennen mehr Markt-Listen (oder längere), als eine Datei dieser Größe fassen kann; kein Spiel tut das. Velmora öffnet es nicht.", "This ROM's scripts name more mart lists (or longer ones) than a file of its size can hold; no game does. Velmora does not open it.", "Les scripts de cette ROM nomment plus de listes de boutique (ou de plus longues) qu'un fichier de cette taille ne peut en contenir; aucun jeu ne le fait. Velmora ne l'ouvre pas."},
    {1751, "&Zuletzt geöffnete ROMs", "&Recent ROMs", "ROMs &récentes"},
    {1752, "Liste leeren", "Clear List", "Vider la liste"},
    {1753, "Die Datei %1 gibt es nicht mehr; sie wurde aus der Liste der zuletzt geöffneten ROMs entfernt.", "The file %1 no longer exists; it was removed from the list of recent ROMs.", "Le fichier %1 n'existe plus; il a été retiré de la liste des ROMs récentes."},
    {1754, "Der Markt von %1 hat Änderungen, die noch nicht gespeichert sind. In %2 speichern?", "The mart of %1 has changes that are not saved yet. Save them into %2?", "La boutique de %1 a des modifications qui ne sont pas encore enregistrées. Les enregistrer dans %2?"},
    {1755, "Artikel %1: %2", "Item %1: %2", "Objet %1: %2"},
    {1756, "Bearbeitet die Poké-Märkte und die Item-Tabelle von Pokémon-ROMs für den Game Boy Advance.", "Edits the Poké Marts and the item table of Game Boy Advance Pokémon ROMs.", "Modifie les boutiques et la table des objets des ROMs Pokémon pour Game Boy Advance."},
    {1757, "Das ROM, das beim Start geöffnet wird.", "The ROM to open at start.", "La ROM à ouvrir au démarrage."},
    {1758, "Es kann nur ein ROM geöffnet werden.", "Only one ROM can be opened.", "Une seule ROM peut être ouverte."},
    {1759, "Zeigt diese Hilfe.", "Shows this help.", "Affiche cette aide."},
    {1760, "Zeigt die Version.", "Shows the version.", "Affiche la version."},
    {1761, "Beendet die Optionen: Alles danach ist ein ROM, auch was mit - beginnt.", "Ends the options: what follows is a ROM, even when it begins with -.", "Termine les options: ce qui suit est une ROM, même si cela commence par -."},
    {1770, "Das Spiel verwendet dieses Item nicht; kein Markt kann es verkaufen.", "The game does not use this item; no mart can sell it.", "Le jeu n'utilise pas cet objet; aucune boutique ne peut le vendre."},
    {1771, "Platz %1: %2 wurde aus dem Markt genommen; die Artikel dahinter rücken auf. ROM speichern schreibt den Markt um einen Artikel kürzer.", "Slot %1: %2 was taken out of the mart; the items behind it moved up. Save ROM writes the mart one item shorter.", "Emplacement %1: %2 a été retiré de la boutique; les objets suivants avancent. Enregistrer sur la ROM écrit la boutique avec un objet de moins."},
    {1772, "Die Plätze zeigen die Artikel 1 bis %1 von %2; Tools > Artikel des Markts ändern zeigt alle.", "The slots show items 1 to %1 of %2; Tools > Change the Mart's Items shows them all.", "Les emplacements montrent les objets 1 à %1 sur %2; Outils > Modifier les objets de la boutique les montre tous."},

    // What a mart sells: its whole list, longer or shorter (1801-1899).
    {1801, "Artikel des Markts", "Items of the Mart", "Objets de la boutique"},
    {1802, "Hinzufügen", "Add", "Ajouter"},
    {1803, "Entfernen", "Remove", "Retirer"},
    {1804, "Nach oben", "Up", "Monter"},
    {1805, "Nach unten", "Down", "Descendre"},
    {1806, "Speichern", "Save", "Enregistrer"},
    {1807, "Abbrechen", "Cancel", "Annuler"},
    {1808, "Artikel des Markts ändern...", "Change the Mart's Items...", "Modifier les objets de la boutique..."},
    {1809, "Ein Markt muss mindestens einen Artikel verkaufen.", "A mart must sell at least one item.", "Une boutique doit vendre au moins un objet."},
    {1810, "Artikel %1 der Liste, Nummer %2, steht nicht in der Item-Tabelle (1 bis %3).", "Item %1 of the list, number %2, is not in the item table (1 to %3).", "L'objet %1 de la liste, numéro %2, n'est pas dans la table des objets (1 à %3)."},
    {1811, "Artikel %1 der Liste, Nummer %2, ist ein Item, das das Spiel nicht verwendet.", "Item %1 of the list, number %2, is an item the game does not use.", "L'objet %1 de la liste, numéro %2, est un objet que le jeu n'utilise pas."},
    {1812, "Kein Skript des Spiels öffnet diesen Markt; seine Liste kann ihre Länge nicht ändern, denn das Spiel folgte ihr nicht.", "No script of the game opens this mart, so its list cannot change its length: the game would not follow it.", "Aucun script du jeu n'ouvre cette boutique; sa liste ne peut pas changer de longueur, car le jeu ne la suivrait pas."},
    {1813, "Für die %1 Bytes der längeren Liste ist kein Platz: Die Datei würde länger als die 32 MiB, die ein Modul fasst. Nichts wurde geändert.", "There is no room for the %1 bytes of the longer list: the file would grow beyond the 32 MiB a cartridge holds. Nothing was changed.", "Il n'y a pas de place pour les %1 octets de la liste plus longue: le fichier dépasserait les 32 Mo d'une cartouche. Rien n'a été modifié."},
    {1814, "Ein Markt mit %1 Artikeln passt nicht in eine .mart-Datei; sie fasst höchstens 13.", "A mart of %1 items does not fit into a .mart file, which holds at most 13.", "Une boutique de %1 objets ne tient pas dans un fichier .mart, qui en contient au plus 13."},
    {1815, "Der Markt verkauft jetzt %1 Artikel. Gespeichert.", "The mart now sells %1 items. Saved.", "La boutique vend maintenant %1 objets. Enregistré."},
    {1816, "Der Markt verkauft jetzt %1 Artikel. Seine Liste wurde von %3 nach %2 verschoben; geänderte Zeiger: %4.", "The mart now sells %1 items. Its list moved from %3 to %2; pointers changed: %4.", "La boutique vend maintenant %1 objets. Sa liste a été déplacée de %3 à %2; pointeurs modifiés: %4."},
    {1817, "%1 Artikel", "%1 items", "%1 objets"},
    {1818, "Das Spiel verwendet die Liste bei Offset %1 nicht als Markt: Kein Skript des ROMs öffnet damit einen Markt. Nichts wurde geschrieben.", "The game does not use the list at offset %1 as a mart: no script of the ROM opens a mart with it. Nothing was written.", "Le jeu n'utilise pas la liste à l'offset %1 comme boutique: aucun script de la ROM n'ouvre de boutique avec elle. Rien n'a été écrit."},
    {1819, "Das Spiel verwendet die Liste bei %1 nicht als Markt.", "The game does not use the list at %1 as a mart.", "Le jeu n'utilise pas la liste à %1 comme boutique."},
    {1820, "Die Liste bei %1 ist eine Kopie, die keine Karte des Spiels erreicht: Das Spiel verkauft nicht daraus.", "The list at %1 is a copy that no map of the game reaches: the game does not sell from it.", "La liste à %1 est une copie qu'aucune carte du jeu n'atteint: le jeu ne vend pas à partir d'elle."},
    {1821, "Trotzdem hinein speichern?", "Save into it anyway?", "Enregistrer quand même dedans?"},
    {1822, "Ein Markt verkauft höchstens %1 Artikel; eine längere Liste fände Velmora beim nächsten Öffnen nicht wieder. Nichts wurde geändert.", "A mart sells at most %1 items; Velmora would not find a longer list again when the ROM is next opened. Nothing was changed.", "Une boutique vend au plus %1 objets; Velmora ne retrouverait pas une liste plus longue à la prochaine ouverture de la ROM. Rien n'a été modifié."},
    {1823, "%1 Skripte öffnen diese Liste: Alle ihre Märkte verkaufen jetzt diese Artikel.", "%1 scripts open this list: all of their marts sell these items now.", "%1 scripts ouvrent cette liste: toutes leurs boutiques vendent maintenant ces objets."},
    {1824, "Mit dieser Liste öffnete Velmora das ROM nicht wieder: Seine Skripte nennten mehr Markt-Listen, oder Listen mit mehr Artikeln, als eine Datei dieser Größe fassen kann. Nichts wurde geändert.", "Velmora would not open the ROM again with this list: its scripts would name more mart lists, or lists of more items in all, than a file of its size can hold. Nothing was changed.", "Avec cette liste, Velmora n'ouvrirait plus la ROM: ses scripts nommeraient plus de listes de boutique, ou des listes de plus d'objets au total, qu'un fichier de cette taille ne peut en contenir. Rien n'a été modifié."},
    {1825, "Das Ende dieses kürzeren Markts fiele in die Liste eines anderen Markts bei %1, die ihre Artikel teilt; jene verlöre Artikel. Eine neue Liste (Artikel des Markts ändern, velmora-cli mart --items) wird stattdessen verschoben. Nichts wurde geändert.", "The end of this shorter mart would fall inside the list of another mart at %1, which shares its items; that one would lose items. A new list (Change the Mart's Items, velmora-cli mart --items) is moved instead. Nothing was changed.", "La fin de cette boutique plus courte tomberait dans la liste d'une autre boutique à %1, qui partage ses objets; celle-ci perdrait des objets. Une nouvelle liste (Modifier les objets de la boutique, velmora-cli mart --items) est déplacée à la place. Rien n'a été modifié."},
    {1830, "Artikel des Markts von %1", "Items of the Mart of %1", "Objets de la boutique de %1"},
    // Words of the windows and messages, 2 (1901-1999).
    {1901, "Bearbeite deine Items", "Edit your Items", "Modifiez vos objets"},
    {1902, "&Ja", "&Yes", "&Oui"},
    {1903, "&Nein", "&No", "&Non"},
    {1904, "PROF. BIRKs Tipp: Klicke auf eine Stadt auf der Karte, um ihren Markt zu bearbeiten.", "PROF. BIRCH's Tip: Click on a city on the map to edit its mart.", "PROF. SEKO : Clique sur une ville de la carte pour modifier sa boutique."},
    {1905, "Bei %1 ließ sich keine Markt-Liste lesen.", "No mart list could be read at %1.", "Aucune liste de boutique n'a pu être lue à %1."},
    {1906, "Die Datei ist leer: Sie enthält kein ROM.", "The file is empty: it holds no ROM.", "Le fichier est vide: il ne contient aucune ROM."},
    {1907, "Platz %1, Nummer %2, ist ein Item, das das Spiel nicht verwendet.", "Slot %1, number %2, is an item the game does not use.", "L'emplacement %1, numéro %2, est un objet que le jeu n'utilise pas."},
    {1908, "Platz %1, Nummer %2, steht nicht in der Item-Tabelle (1 bis %3).", "Slot %1, number %2, is not in the item table (1 to %3).", "L'emplacement %1, numéro %2, n'est pas dans la table des objets (1 à %3)."},
};
// clang-format on

UiLanguage currentLanguage = UiLanguage::English;

}  // namespace

// Sets the language for every later call of the one-argument loadUiString and of formatUiString.
// Texts already loaded keep the language they were loaded in; only the next lookup sees the
// change.
void setUiLanguage(UiLanguage language)
{
    // A plain file-scope variable, read by uiLanguage and by loadUiString(int); until this is
    // first called it holds English.
    currentLanguage = language;
}

// Reports the language the one-argument lookups use right now, English if setUiLanguage was never
// called.
UiLanguage uiLanguage()
{
    // Returns the stored value as it is; nothing here checks it against the system.
    return currentLanguage;
}

// Maps a locale-style code to one of the three interface languages. Only the part before the first
// "_", "-", "." or "@" counts, and it must match exactly and in lower case. Examples:
// "de_DE.UTF-8" gives German, "fr-CA" gives French, "en_US" gives English, and so do "DE", "es"
// and an empty code, since anything unmatched falls back to English.
UiLanguage uiLanguageFromCode(std::string_view code)
{
    // find_first_of returns npos when the code has none of the four separators; npos is the
    // largest size_t, so std::min turns it into code.size() and substr keeps the whole code. With
    // "de_DE" the first separator is at 1... at index 2, so the language is "de"; with "fr" there
    // is none, so it stays "fr"; with "" it stays empty.
    const std::string_view language = code.substr(0, std::min(code.find_first_of("_-.@"), code.size()));
    // Exact match: "de" alone, not "deu" or "De".
    if (language == "de") return UiLanguage::German;
    // Same rule as German: only the two letters "fr", lower case.
    if (language == "fr") return UiLanguage::French;
    // Every other code, an empty one included, gets English, which is also the language every row
    // of the table carries.
    return UiLanguage::English;
}

// Looks up the text of one number in one language without throwing; std::nullopt means the table
// has no row with that number. The returned view points into the constant table, so it stays valid
// after the call and can be kept.
std::optional<std::string_view> findUiString(int number, UiLanguage language)
{
    // A linear scan of the whole table, in table order, for each lookup. If a number appeared in
    // two rows, the first would win, since find_if stops at the first match.
    const auto entry = std::find_if(std::begin(kEntries), std::end(kEntries),
                                    [number](const Entry& e) { return e.number == number; });
    // Unknown numbers, such as 127, which has no row between 126 and 128, end here with no text in
    // any language.
    if (entry == std::end(kEntries)) return std::nullopt;
    // Only the language decides the column; the number was already settled by the scan above.
    switch (language) {
    // The German column, for example "&Datei" for number 101.
    case UiLanguage::German: return entry->german;
    // The French column, for example "&Fichier" for number 101.
    case UiLanguage::French: return entry->french;
    // English leaves the switch and shares the return below with every language value the switch
    // does not name.
    case UiLanguage::English: break;
    }
    // The English column, reached for English and for any other language value, so a lookup that
    // found its row always yields some text.
    return entry->english;
}

// Loads a text in the language last set with setUiLanguage. It goes through the two-argument
// overload, so an unknown number throws here too.
std::string loadUiString(int number)
{
    // Reads currentLanguage at the moment of the call; changing the language later does not change
    // the string returned now.
    return loadUiString(number, currentLanguage);
}

// Loads a text in a given language, independent of the chosen one, and copies it into an owned
// std::string. Unlike findUiString it treats a missing number as an error and throws rather than
// returning nothing.
std::string loadUiString(int number, UiLanguage language)
{
    // All the lookup work happens in findUiString; this function only decides what a miss means.
    const auto text = findUiString(number, language);
    // A miss throws std::out_of_range whose message names the number, for example "no interface
    // text number 127" for the missing row 127. Callers that pass a number not in the table
    // therefore get an exception, not an empty string.
    if (!text) throw std::out_of_range("no interface text number " + std::to_string(number));
    // Copies the bytes of the literal, so the caller owns the result and may change it, as
    // formatUiString does.
    return std::string(*text);
}

// Loads a text in the chosen language and replaces each marker %i with arguments[i-1]. Each marker
// is replaced everywhere it occurs, in whatever order the markers stand in the text. Example:
// number 1816 in English with {"5", "0x1000", "0x2000", "2"} reads "The mart now sells 5 items.
// Its list moved from 0x2000 to 0x1000; pointers changed: 2." A marker whose number is higher than
// the argument count stays as written; with an empty argument list the text comes back unchanged.
std::string formatUiString(int number, const std::vector<std::string>& arguments)
{
    // Throws std::out_of_range, through loadUiString, before any argument is looked at when the
    // number has no row.
    std::string text = loadUiString(number);
    // Counts down from the last argument to the first. With ten arguments, "%10" is replaced while
    // i is 10; if i = 1 ran first, its search would find "%1" inside "%10" and leave a stray "0"
    // after the first argument. Example with two arguments {"A", "B"} on "%1 and %2 more": i = 2
    // gives "%1 and B more", then i = 1 gives "A and B more".
    for (std::size_t i = arguments.size(); i > 0; --i) {  // %10 before %1
        // Builds the marker from the decimal index, so argument i-1 answers to "%i": arguments[0]
        // to "%1", arguments[9] to "%10".
        const std::string marker = "%" + std::to_string(i);
        // After each replacement the next search starts just past the inserted argument, so an
        // argument is never searched for its own marker. Example: "%1%1" with argument "x": a hit
        // at 0 gives "x%1", the next search starts at 1 and gives "xx", the search from 2 finds
        // nothing. An empty argument moves the start by nothing, which still works because the
        // marker itself is gone.
        for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + arguments[i - 1].size())) {
            // Replaces exactly the marker's length, two characters for "%1" and three for "%10",
            // with the whole argument, so the text may grow or shrink.
            text.replace(at, marker.size(), arguments[i - 1]);
        }
    }
    // The filled text, in the language that was current when loadUiString ran.
    return text;
}

// Returns the number of every row in table order, for example to visit each text once. Gaps in the
// numbering stay gaps: the list runs 101, 102, …, 126, 128 and never holds 127.
std::vector<int> uiStringNumbers()
{
    // Built afresh on each call; the caller owns the vector.
    std::vector<int> numbers;
    // One entry per row, duplicates included if the table had any, in the order the rows are
    // written.
    for (const Entry& entry : kEntries) numbers.push_back(entry.number);
    // As many numbers as the table has rows.
    return numbers;
}

}  // namespace velmora
