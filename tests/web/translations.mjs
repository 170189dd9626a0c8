// Kalvor's languages and its texts in each, from the languages' list
// (ui/language/languages.tsv) and the translation files
// (ui/language/translations/kalvor_<language>.ts), for the page's tests:
// what the page or the program shows in `language` for the Slovak `text` of
// `context`; Slovak is the text itself, and a text with no finished
// translation is undefined.
import fs from "node:fs";

// The program's languages' codes, in the order of its language box, the
// program's own (Slovak) first.
export const languages = fs.readFileSync(new URL("../../ui/language/languages.tsv", import.meta.url), "utf8")
  .split("\n").filter((line) => line && !line.startsWith("#")).slice(1).map((line) => line.split("\t")[0]);

const translationFolder = new URL("../../ui/language/translations/", import.meta.url);
const translationsRead = new Map();
export function tr(language, context, text) {
  if (language === "sk") return text;
  if (!translationsRead.has(language)) {
    const xml = fs.readFileSync(new URL(`kalvor_${language}.ts`, translationFolder), "utf8");
    const decode = (escaped) => escaped.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, '"')
      .replace(/&apos;/g, "'").replace(/&amp;/g, "&");
    const table = new Map();
    for (const [, name, messages] of xml.matchAll(/<context>\s*<name>([^<]*)<\/name>([\s\S]*?)<\/context>/g))
      for (const [, source, translation] of messages.matchAll(
        /<source>([^<]*)<\/source>(?:\s*<(?:extra|translator)?comment>[^<]*<\/(?:extra|translator)?comment>)*\s*<translation>([^<]*)<\/translation>/g))
        table.set(`${name}\n${decode(source)}`, decode(translation));
    translationsRead.set(language, table);
  }
  return translationsRead.get(language).get(`${context}\n${text}`);
}

// Tesseract's name of each language, for OCR of the program's windows.
export const ocrLanguages = { sk: "slk", hu: "hun", uk: "ukr", cs: "ces", en: "eng" };
if (Object.keys(ocrLanguages).sort().join() !== [...languages].sort().join())
  throw new Error(`translations.mjs: Tesseract's languages are given for ${Object.keys(ocrLanguages)}, ` +
                  `the program's are ${languages}`);
