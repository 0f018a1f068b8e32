// A visitor at a published page with a review object and a rating summary, in Chromium.

/** Fills and sends the review form in the review page's frame, as a visitor does. */
export async function postReviewInFrame(frame, { name, title, comment, stars }) {
  await frame.fill('#name', name);
  await frame.fill('#title', title);
  await frame.fill('#comment', comment);
  await frame.click(`#star${stars}`);
  await frame.click('#agree');
  await Promise.all([frame.waitForNavigation(), frame.click('#submit')]);
}

/** Opens `url` in `page` and returns the counts the summary of id `summaryId` shows, 5 stars first. */
export async function summaryCounts(page, url, summaryId) {
  await page.goto(url);
  return page.evaluate((id) => [...document.getElementById(id).querySelectorAll('.count')].map((c) => c.textContent),
    summaryId);
}
