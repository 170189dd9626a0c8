// The page's texts that no script writes, each in a qsTranslate("Page", ...)
// only so that lupdate reads them into Kalvor's translation files
// (scripts/update-translations.sh), as it reads page-texts.js. The build
// writes them into the page and its manifest in every language
// (page-texts.cmake); the page never loads this file.
//: Shown instead of the program where the browser runs no JavaScript, in
//: every language at once, each line marked with its language.
qsTranslate("Page", "Kalvor potrebuje zapnutý JavaScript.");
//: The name of the page installed as an app (the web app manifest), where
//: there is room for more than "Kalvor".
qsTranslate("Page", "Kalvor – meranie viskozity kvapaliny");
//: The installed app's description (the web app manifest).
qsTranslate("Page", "Meranie viskozity kvapaliny metódou padajúcej guľôčky");
