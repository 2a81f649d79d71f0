// SPDX-License-Identifier: GPL-3.0-or-later
#include "BookGenerator.h"

#include "store/ContactFile.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"
#include "system/DateTexts.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <random>

namespace {

// Raise it whenever the generated contacts change: books kept from older runs are then left alone.
constexpr int bookVersion = 2;
// A fixed seed makes each book of one size repeat the same contacts, so figures from different
// runs can be compared. A new seed changes the contacts as much as a new name in the lists does,
// so bookVersion has to go up with it.
constexpr std::mt19937::result_type seed = 20240917;

// Read as UTF-8. The mix is deliberate in effect: accents, apostrophes and hyphens pass through
// mailPart, and names such as "Андрей" or "美咲" leave nothing there and lead to numbered addresses.
// Adding, removing or moving an entry shifts what the draws select, so it calls for a higher
// bookVersion.
const char* const firstNames[] = {
    "James",      "Mary",      "John",       "Patricia",   "Robert",    "Jennifer", "Michael",
    "Linda",      "William",   "Elizabeth",  "David",      "Barbara",   "Richard",  "Susan",
    "Joseph",     "Jessica",   "Thomas",     "Sarah",      "Charles",   "Karen",    "Christopher",
    "Nancy",      "Daniel",    "Lisa",       "Matthew",    "Betty",     "Anthony",  "Margaret",
    "Mark",       "Sandra",    "Emily",      "Olivia",     "Noah",      "Liam",     "Ava",
    "Ethan",      "Chloe",     "Grace",      "D'Andre",    "D'Arcy",    "Siobhán",  "Seán",
    "Aoife",      "Niamh",     "Ciarán",     "Róisín",     "Eilidh",    "Callum",   "Dafydd",
    "Rhiannon",   "Tadhg",     "Émile",      "Élodie",     "Amélie",    "Hélène",   "François",
    "Zoë",        "Chloé",     "Théo",       "Benoît",     "Margaux",   "Jérôme",   "Loïc",
    "Jürgen",     "Günter",    "Lena",       "Maximilian", "Anneliese", "Jörg",     "Friederike",
    "Klaus",      "Sanne",     "Joost",      "Maarten",    "Femke",     "Åsa",      "Søren",
    "Bjørn",      "Øyvind",    "Ingrid",     "Sigrún",     "Þóra",      "Astrid",   "Mikael",
    "Linnéa",     "Łukasz",    "Małgorzata", "Wojciech",   "Agnieszka", "Żaneta",   "Jiří",
    "Tereza",     "Zoltán",    "Réka",       "Ondřej",     "José",      "María",    "Ángel",
    "Lucía",      "Alejandro", "Sofía",      "Joaquín",    "Guadalupe", "Iñaki",    "Ximena",
    "João",       "Conceição", "Thiago",     "Letícia",    "Gonçalo",   "Giuseppe", "Francesca",
    "Alessandro", "Chiara",    "Niccolò",    "Giulia",     "Yiannis",   "Eleni",    "Σοφία",
    "Δημήτρης",   "Dmitri",    "Olga",       "Наталья",    "Oleksandr", "Svetlana", "Андрей",
    "Ömer",       "Ülkü",      "Şule",       "Çağla",      "Emre",      "Ayşe",     "Mohammed",
    "Fatima",     "Omar",      "Layla",      "Youssef",    "Nour",      "Khalid",   "Dariush",
    "Shirin",     "Parisa",    "Yael",       "Avi",        "Noa",       "Priya",    "Arjun",
    "Ananya",     "Rohan",     "Lakshmi",    "Vikram",     "Sanjay",    "Aditi",    "Wei",
    "Xiaoming",   "Mei",       "Jun",        "Yan",        "Hao",       "Haruto",   "Yuki",
    "Sakura",     "Kenji",     "Aiko",       "美咲",       "Ji-woo",    "Min-jun",  "Seo-yeon",
    "Minh",       "Thảo",      "Huy",        "Maricel",    "Jomar",     "Chinwe",   "Oluwaseun",
    "Kwame",      "Amara",     "Thandiwe",   "Kofi",       "Nia",       "Abebe",    "Wanjiru",
    "Keanu",      "Leilani",   "Mere",       "Tāne",       "Paul",      "Anna",     "Peter",
    "Katherine",  "George",    "Helen",      "Samuel",     "Ruth",      "Isaac",    "Hannah",
};

// Some surnames hold spaces or apostrophes, which stay in the stored name but vanish from
// addresses: "van der Berg" becomes "vanderberg" and "O'Brien" becomes "obrien".
const char* const surnames[] = {
    "Smith",      "Johnson",     "Williams",     "Brown",     "Jones",      "Miller",
    "Davis",      "Wilson",      "Anderson",     "Taylor",    "Thomas",     "Moore",
    "Martin",     "Jackson",     "Thompson",     "White",     "Harris",     "Clark",
    "Lewis",      "Robinson",    "Walker",       "Young",     "Allen",      "King",
    "Wright",     "Scott",       "Hill",         "Green",     "Adams",      "Baker",
    "O'Brien",    "O'Connor",    "O'Sullivan",   "McCarthy",  "Ní Bhriain", "D'Angelo",
    "D'Souza",    "Dell'Acqua",  "L'Écuyer",     "Ó Briain",  "Murphy",     "Kelly",
    "Gallagher",  "MacLeod",     "Campbell",     "Llewellyn", "Dubois",     "Lefèvre",
    "Moreau",     "Girard",      "Rousseau",     "Fontaine",  "Chevalier",  "Lemaître",
    "Gagné",      "Bélanger",    "Müller",       "Schmidt",   "Schneider",  "Fischer",
    "Weiß",       "Köhler",      "Schäfer",      "Hoffmann",  "Groß",       "van der Berg",
    "de Vries",   "Janssen",     "Bakker",       "Visser",    "Andersson",  "Johansson",
    "Nilsson",    "Søndergaard", "Hansen",       "Løvgren",   "Björk",      "Guðmundsdóttir",
    "Jónsson",    "Virtanen",    "Mäkinen",      "Nowak",     "Kowalski",   "Wiśniewski",
    "Wójcik",     "Łukasiewicz", "Zieliński",    "Dvořák",    "Novák",      "Svoboda",
    "Horváth",    "Nagy",        "Kovács",       "Szabó",     "García",     "Rodríguez",
    "Martínez",   "Hernández",   "López",        "González",  "Pérez",      "Sánchez",
    "Ramírez",    "Núñez",       "Ibáñez",       "Silva",     "Santos",     "Oliveira",
    "Souza",      "Pereira",     "Gonçalves",    "Magalhães", "Rossi",      "Russo",
    "Ferrari",    "Esposito",    "Bianchi",      "Romano",    "Colombo",    "Ricci",
    "Marino",     "Greco",       "Papadopoulos", "Georgiou",  "Παπαδάκης",  "Nikolaidis",
    "Ivanov",     "Smirnov",     "Kuznetsova",   "Popov",     "Шевченко",   "Kovalenko",
    "Bondarenko", "Yılmaz",      "Kaya",         "Demir",     "Şahin",      "Çelik",
    "Öztürk",     "Aydın",       "Al-Farsi",     "Haddad",    "Nasser",     "Abdullah",
    "El-Sayed",   "Mansour",     "Khoury",       "Hosseini",  "Rahimi",     "Tehrani",
    "Cohen",      "Levi",        "Mizrahi",      "Friedman",  "Patel",      "Sharma",
    "Singh",      "Kumar",       "Gupta",        "Reddy",     "Iyer",       "Nair",
    "Chatterjee", "Banerjee",    "Wang",         "Li",        "Zhang",      "Liu",
    "Chen",       "Yang",        "Huang",        "Zhao",      "Wu",         "Zhou",
    "王",         "Sato",        "Suzuki",       "Takahashi", "Tanaka",     "Watanabe",
    "Itō",        "Yamamoto",    "佐藤",         "Kim",       "Lee",        "Park",
    "Choi",       "Jung",        "Nguyễn",       "Trần",      "Lê",         "Phạm",
    "Hoàng",      "dela Cruz",   "Reyes",        "Bautista",  "Okafor",     "Adeyemi",
    "Mensah",     "Nkosi",       "Mwangi",       "Okonkwo",   "Diallo",     "Traoré",
    "Haile",      "Kealoha",     "Ngata",        "Tuilagi",   "Fitzgerald", "Bennett",
};

// The parts of an address that must agree with each other. A contact draws one whole Place, so its
// city, state, country and dialling codes match.
struct Place
{
    const char* city;
    const char* state;
    const char* country;
    // Goes through QLatin1String in phone(), unlike the other three, which are read as UTF-8; keep
    // it plain ASCII.
    const char* dialCode;
};

// Each row is equally likely, whatever the size of the place. Two places may share a dialling
// code, as the "+1" rows do.
const Place places[] = {
    {"Lyon", "Auvergne-Rhône-Alpes", "France", "+33"},
    {"Kraków", "Małopolskie", "Poland", "+48"},
    {"Toronto", "ON", "Canada", "+1"},
    {"Austin", "TX", "USA", "+1"},
    {"Portland", "OR", "USA", "+1"},
    {"São Paulo", "SP", "Brazil", "+55"},
    {"München", "Bayern", "Germany", "+49"},
    {"Osaka", "Osaka", "Japan", "+81"},
    {"Lagos", "Lagos", "Nigeria", "+234"},
    {"Mumbai", "Maharashtra", "India", "+91"},
    {"Dublin", "Leinster", "Ireland", "+353"},
    {"Göteborg", "Västra Götaland", "Sweden", "+46"},
    {"Reykjavík", "Höfuðborgarsvæðið", "Iceland", "+354"},
    {"İstanbul", "İstanbul", "Turkey", "+90"},
    {"Ciudad de México", "CDMX", "Mexico", "+52"},
    {"Melbourne", "VIC", "Australia", "+61"},
    {"Cairo", "Cairo", "Egypt", "+20"},
    {"Seoul", "Seoul", "South Korea", "+82"},
    {"Hà Nội", "Hà Nội", "Vietnam", "+84"},
    {"Athens", "Attica", "Greece", "+30"},
    {"Brno", "South Moravian", "Czechia", "+420"},
    {"Nairobi", "Nairobi", "Kenya", "+254"},
    {"Edinburgh", "Scotland", "United Kingdom", "+44"},
    {"Valparaíso", "Valparaíso", "Chile", "+56"},
};

// Drawn independently of the place, so a street need not suit its city. makeContact puts the house
// number in front.
const char* const streets[] = {
    "Baker Street",   "Rue de la Paix", "ul. Floriańska", "Calle Mayor",  "Hauptstraße",
    "Main Street",    "Elm Avenue",     "Rua Augusta",    "Via Roma",     "Kungsgatan",
    "Oak Lane",       "Market Road",    "Sunset Blvd",    "Church Road",  "Høgskoleveien",
    "Station Street", "Park Avenue",    "Mill Road",      "Queen Street", "Lakeview Drive",
};

// Used for the first mail address only; the second one has a fixed domain. ASCII, because
// address() reads the domain as Latin-1.
const char* const mailDomains[] = {"example.com", "mail.example.org", "post.example.net",
                                   "inbox.example.com", "example.co.uk"};

const char* const notes[] = {
    "Met at the spring conference.",
    "Prefers e-mail to calls.",
    "Call after 6 pm.",
    "Old school friend.",
    "Neighbour, two doors down.",
    "Owes me a book.",
    "Plays chess on Thursdays.",
    "Vegetarian.",
    "Works nights; text first.",
    "Cousin on mother's side.",
    "Dentist.",
    "Sends a card every year.",
};

// Both ends can be drawn, and low must not be greater than high. The distribution is built anew
// for each call, so the generator is the only state carried from draw to draw.
int between(std::mt19937& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

// The array's length is deduced, so a list can grow without a count to update. The last index is N
// - 1 because between() includes its upper end. The reference points into the list itself and
// stays valid as long as the list does.
template <typename T, size_t N> const T& pick(std::mt19937& random, const T (&list)[N])
{
    return list[size_t(between(random, 0, int(N) - 1))];
}

// Kept as text so that leading zeros survive: the draws 0, 4, 2 give "042". Each digit takes one
// draw, and a count of 0 gives an empty text without touching the generator.
QString digits(std::mt19937& random, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + between(random, 0, 9));
    return text;
}

// Gives, for example, "+33 042 917 0056". Only the dialling code depends on the place; the other
// ten digits are random.
QString phone(std::mt19937& random, const Place& place)
{
    // One draw after another: the order of arguments in a call is the compiler's choice.
    const QString area = digits(random, 3);
    const QString exchange = digits(random, 3);
    const QString line = digits(random, 4);
    return QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(place.dialCode), area, exchange, line);
}

// A name as it could stand in a mail address: ASCII letters only, accents dropped.
QString mailPart(const QString& name)
{
    QString part;
    // Lower case comes first, so the special cases below need only the small letters. The
    // decomposition then splits "ü" into "u" and a combining mark; the mark is not ASCII and is
    // dropped, which turns "Müller" into "muller".
    for (QChar c : name.toLower().normalized(QString::NormalizationForm_KD)) {
        // These letters do not decompose into an ASCII letter, so without a replacement they would
        // be lost: "Łukasz" gives "lukasz", "Weiß" gives "weiss" and "Þóra" gives "thora".
        if (c == u'ł')
            part += u'l';
        else if (c == u'ı')
            part += u'i';
        else if (c == u'ø')
            part += u'o';
        else if (c == u'ß')
            part += QLatin1String("ss");
        else if (c == u'þ')
            part += QLatin1String("th");
        else if (c == u'ð')
            part += u'd';
        else if (c.unicode() < 0x80 && c.isLetterOrNumber())
            part += c;
    }
    return part;
}

// A name written wholly in another script gets a numbered address.
QString address(std::mt19937& random, QString local, const char* domain)
{
    // Takes four extra draws, so the number of draws per contact depends on its name. The result
    // is still repeatable, because the names come from the same generator. The numbers are not
    // checked for duplicates.
    if (local.isEmpty())
        local = QStringLiteral("contact") + digits(random, 4);
    return local + u'@' + QLatin1String(domain);
}

// One contact's 16 values, in the order of the insert below.
std::array<QString, 16> makeContact(std::mt19937& random)
{
    // Everything random in a contact comes from the one generator. Adding, removing or moving a
    // draw therefore changes this contact and those after it, and bookVersion must be raised.
    const QString first = QString::fromUtf8(pick(random, firstNames));
    const QString last = QString::fromUtf8(pick(random, surnames));
    const Place& place = pick(random, places);
    // Drawn as a day number, so each day from the start of 1940 to the end of 2010 is equally
    // likely and no impossible date such as 30 February can arise.
    const QDate bday = QDate::fromJulianDay(std::uniform_int_distribution<qint64>(
        QDate(1940, 1, 1).toJulianDay(), QDate(2010, 12, 31).toJulianDay())(random));
    const QString mailFirst = mailPart(first);
    const QString mailLast = mailPart(last);
    // Needs both parts: "Jürgen Müller" gives "jurgen.muller", while "Σοφία Smith" gives an empty
    // text, which address() replaces with a numbered one.
    const QString home =
        mailFirst.isEmpty() || mailLast.isEmpty() ? QString() : mailFirst + u'.' + mailLast;
    // Needs only the surname. "Jürgen Müller" gives "jmuller" and two digits; "Σοφία Smith" has no
    // usable initial and gives "smith" and two digits.
    const QString work =
        mailLast.isEmpty() ? QString() : mailFirst.left(1) + mailLast + digits(random, 2);
    // Drawn in a statement of its own because the street is drawn inside the expression that joins
    // the two, and the operands of + have no fixed order of evaluation.
    const int houseNumber = between(random, 1, 250);
    // The list is read in order, so the draws stay in the same sequence on every compiler.
    return {
        first + u' ' + last,
        phone(random, place),
        phone(random, place),
        phone(random, place),
        address(random, home, pick(random, mailDomains)),
        address(random, work, "work.example.com"),
        QString::number(houseNumber) + u' ' + QString::fromUtf8(pick(random, streets)),
        QString::fromUtf8(place.city),
        QString::fromUtf8(place.state),
        digits(random, 5),
        QString::fromUtf8(place.country),
        digits(random, between(random, 6, 9)),
        bday.toString(Qt::ISODate),
        QString::fromUtf8(pick(random, notes)),
        between(random, 1, 10) <= 3 ? QStringLiteral("1") : QStringLiteral("0"),
        quillory::DateTexts::dayKey(bday),
    };
}

// All contacts go in one transaction through one prepared insert.
void writeBook(const QString& path, int contacts)
{
    quillory::createContactFile(path);
    // Declared before the statement, so it is destroyed after it. Both are gone when this function
    // returns, before path() renames the file.
    const auto database = quillory::Database::open(path);
    quillory::Statement insert = database->prepare(QStringLiteral(
        "INSERT INTO pdata (name, phone, wphone, mphone, email, email2, street, city, state, zip, "
        "country, icq, bday, notes, rmdate, shbday) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Without it each insert would be a transaction of its own, with a commit per contact. If an
    // insert throws, COMMIT is not reached and the rows are not kept.
    database->execute(QStringLiteral("BEGIN"));
    // Started afresh for each book, so a larger book begins with the same contacts as a smaller
    // one.
    std::mt19937 random(seed);
    for (int i = 0; i < contacts; ++i) {
        const auto contact = makeContact(random);
        // As UTF-8 bytes, so an empty text is stored as the empty text.
        for (size_t c = 0; c < contact.size(); ++c)
            insert.bind(int(c) + 1, contact[c].toUtf8());
        insert.step();
        // Makes the statement ready for the next contact. All 16 parameters are bound again each
        // time, so no value carries over from the previous row.
        insert.reset();
    }
    database->execute(QStringLiteral("COMMIT"));
}

} // namespace

QString BookGenerator::path() const
{
    const QDir folder(QDir::tempPath() + QStringLiteral("/quillory-bench"));
    // Birthday day keys follow the locale's date separator, so each separator has its own book.
    const int separator = quillory::DateTexts::dayKey(QDate(2000, 1, 2)).at(2).unicode();
    // The name holds what the contents depend on, since path() checks only that the file exists.
    // The separator goes in as its character code because "/" cannot stand in a file name: 10,000
    // contacts with "-" (code 45) give "book-10000-v2-45.mdb".
    const QString file = folder.filePath(
        QStringLiteral("book-%1-v%2-%3.mdb").arg(contacts_).arg(bookVersion).arg(separator));
    if (QFileInfo::exists(file))
        return file;
    // Made under another name first, so an interrupted run never leaves a short book behind.
    folder.mkpath(QStringLiteral("."));
    // In the same folder as the final file, so the rename stays within one file system.
    const QString partial = file + QStringLiteral(".part");
    // SQLite keeps its write-ahead log and shared memory next to the database under these
    // suffixes. A log left by an interrupted run must not meet the new database. Removing a file
    // that is not there just returns false, which is ignored here.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(partial + QLatin1String(suffix));
    writeBook(partial, contacts_);
    // QFile::rename does not overwrite, so this also throws when another run has put the finished
    // book there in the meantime.
    if (!QFile::rename(partial, file))
        throw quillory::DbError("Cannot rename " + partial.toStdString());
    return file;
}

QStringList BookGenerator::sampleNames(int count) const
{
    // path() makes the book first if needed, so the first call for a size can take much longer
    // than later ones.
    const auto database = quillory::Database::open(path());
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // With 10,000 contacts and a count of 100 this gives 1, 101, 201 and so on up to 9901; it
        // never exceeds contacts_. A count above contacts_ repeats ids. The product is 64-bit
        // because with 1,000,000 contacts an int would overflow from i = 2148.
        const qint64 id = 1 + qint64(i) * contacts_ / count;
        const auto row = database->openRecordset({QStringLiteral("pdata"),
                                                  {QStringLiteral("name")},
                                                  QStringLiteral("id = ?"),
                                                  {id},
                                                  {}});
        // Field 0 is the name, the one column asked for. The row is read without a check that it
        // exists, relying on ids that run from 1 without gaps, as in a table filled once by
        // writeBook.
        names << row->field(0).value().toString();
    }
    return names;
}
